/*
 * Maps a graphics choice to a quality level and to its word, both through one table. The word
 * list, the names and the parsing all go through that table, so they can't drift apart. The
 * settings-backed memory reads the saved choice and level as words, and startingLevel() combines a
 * choice with that memory to give the level a run begins with.
 */
#include "app/GraphicsChoice.h"

#include "persistence/SettingKeys.h"

#include <array>

namespace deepshaft
{
namespace
{
// Each choice and the level it holds: the fixed choices are named after their level, Auto holds none.
struct ChoiceLevel
{
    GraphicsChoice choice;
    std::optional<QualityLevel> level;
};

// A choice without a row here would hold no level, be named "auto" and have no word that parses to
// it.
constexpr std::array<ChoiceLevel, 4> kChoices{{
    {GraphicsChoice::Auto, std::nullopt},
    {GraphicsChoice::Low, QualityLevel::Low},
    {GraphicsChoice::Medium, QualityLevel::Medium},
    {GraphicsChoice::High, QualityLevel::High},
}};
} // namespace

std::optional<QualityLevel> fixedLevelOf(GraphicsChoice choice)
{
    for (const ChoiceLevel& c : kChoices)
        if (c.choice == choice)
            return c.level;
    return std::nullopt;
}

const char* graphicsChoiceName(GraphicsChoice choice)
{
    const std::optional<QualityLevel> level = fixedLevelOf(choice);
    return level ? qualityLevelName(*level) : "auto";
}

std::vector<std::string> graphicsChoiceWords()
{
    std::vector<std::string> words;
    for (const ChoiceLevel& c : kChoices)
        words.emplace_back(graphicsChoiceName(c.choice));
    return words;
}

bool parseGraphicsChoice(const std::string& word, std::optional<GraphicsChoice>& choice)
{
    for (const ChoiceLevel& c : kChoices)
        if (word == graphicsChoiceName(c.choice))
        {
            choice = c.choice;
            return true;
        }
    return false;
}

GraphicsChoice SettingsQualityMemory::choice() const
{
    std::optional<GraphicsChoice> choice;
    // The result needs no check: an unknown word leaves the optional empty, which the next line
    // turns into Auto.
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
    // Only Auto gets here: with High remembered it starts at High, with no level remembered at
    // Medium.
    return memory.lastLevel().value_or(QualityLevel::Medium);
}
} // namespace deepshaft
