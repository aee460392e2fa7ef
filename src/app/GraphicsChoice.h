// The player's Graphics choice: Auto lets the game pick the quality level from the frame time, starting at the
// level it last settled on; Low, Medium and High hold that level. Kept in settings.json ("graphics", and
// "autoQuality" for where Auto last settled), and given for one run with --quality in both executables.
#pragma once
#include "platform/render/RenderQuality.h"

#include <optional>
#include <string>
#include <vector>

namespace deepshaft
{
class Settings;

enum class GraphicsChoice
{
    Auto,
    Low,
    Medium,
    High
};

// "auto", "low", "medium" or "high".
const char* graphicsChoiceName(GraphicsChoice choice);
// Those words, in that order.
std::vector<std::string> graphicsChoiceWords();
// Sets `choice` from one of those words; false (and `choice` untouched) for anything else.
bool parseGraphicsChoice(const std::string& word, std::optional<GraphicsChoice>& choice);
// The level a fixed choice holds; none for Auto.
std::optional<QualityLevel> fixedLevelOf(GraphicsChoice choice);

// Where the choice and the level Auto settled on are kept between runs.
class QualityMemory
{
  public:
    virtual ~QualityMemory() = default;
    virtual GraphicsChoice choice() const = 0;
    // The level Auto last settled on on this device; none the first time.
    virtual std::optional<QualityLevel> lastLevel() const = 0;
    virtual void rememberLevel(QualityLevel level) = 0;
};

// The level a run starts at: a fixed choice's, else the one last used, else Medium.
QualityLevel startingLevel(GraphicsChoice choice, const QualityMemory& memory);

// The choice and the level kept in the player's settings file.
class SettingsQualityMemory final : public QualityMemory
{
  public:
    explicit SettingsQualityMemory(Settings& settings) : settings_(settings) {}
    GraphicsChoice choice() const override;
    std::optional<QualityLevel> lastLevel() const override;
    void rememberLevel(QualityLevel level) override;

  private:
    Settings& settings_;
};
} // namespace deepshaft
