#include "app/GraphicsChoice.h"

#include "persistence/SettingKeys.h"

namespace deepshaft
{
const char* graphicsChoiceName(GraphicsChoice choice)
{
    switch (choice)
    {
    case GraphicsChoice::Auto:
        return "auto";
    case GraphicsChoice::Low:
        return "low";
    case GraphicsChoice::Medium:
        return "medium";
    case GraphicsChoice::High:
        return "high";
    }
    return "auto";
}

std::vector<std::string> graphicsChoiceWords()
{
    std::vector<std::string> words;
    for (GraphicsChoice c : {GraphicsChoice::Auto, GraphicsChoice::Low, GraphicsChoice::Medium, GraphicsChoice::High})
        words.emplace_back(graphicsChoiceName(c));
    return words;
}

bool parseGraphicsChoice(const std::string& word, std::optional<GraphicsChoice>& choice)
{
    for (GraphicsChoice c : {GraphicsChoice::Auto, GraphicsChoice::Low, GraphicsChoice::Medium, GraphicsChoice::High})
        if (word == graphicsChoiceName(c))
        {
            choice = c;
            return true;
        }
    return false;
}

std::optional<QualityLevel> fixedLevelOf(GraphicsChoice choice)
{
    switch (choice)
    {
    case GraphicsChoice::Low:
        return QualityLevel::Low;
    case GraphicsChoice::Medium:
        return QualityLevel::Medium;
    case GraphicsChoice::High:
        return QualityLevel::High;
    case GraphicsChoice::Auto:
        break;
    }
    return std::nullopt;
}

GraphicsChoice SettingsQualityMemory::choice() const
{
    std::optional<GraphicsChoice> choice;
    parseGraphicsChoice(settings_.get(settings::kGraphics), choice);
    return choice.value_or(GraphicsChoice::Auto);
}

std::optional<QualityLevel> SettingsQualityMemory::lastLevel() const
{
    return parseQualityLevel(settings_.get(settings::kAutoQuality));
}

void SettingsQualityMemory::rememberLevel(QualityLevel level)
{
    settings_.set(settings::kAutoQuality, qualityLevelName(level));
}

QualityLevel startingLevel(GraphicsChoice choice, const QualityMemory& memory)
{
    if (const std::optional<QualityLevel> fixed = fixedLevelOf(choice))
        return *fixed;
    return memory.lastLevel().value_or(QualityLevel::Medium);
}
} // namespace deepshaft
