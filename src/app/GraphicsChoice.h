// The player's Graphics choice: Auto lets the game pick the quality level from the frame time, starting at the
// level it last settled on; Low, Medium and High hold that level. Kept with the player's other settings
// (QualityMemory), and given for one run with --quality in both executables.
#pragma once
#include "platform/render/RenderQuality.h"

#include <optional>
#include <string>
#include <vector>

namespace deepshaft
{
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

// Keeps the choice and the level for this run only, until the settings file holds them.
class RunQualityMemory final : public QualityMemory
{
  public:
    explicit RunQualityMemory(GraphicsChoice choice = GraphicsChoice::Auto) : choice_(choice) {}
    GraphicsChoice choice() const override { return choice_; }
    std::optional<QualityLevel> lastLevel() const override { return last_; }
    void rememberLevel(QualityLevel level) override { last_ = level; }

  private:
    GraphicsChoice choice_;
    std::optional<QualityLevel> last_;
};
} // namespace deepshaft
