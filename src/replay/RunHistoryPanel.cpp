/*
 * Turns the run history read from the settings into four lines of text and a row of bars. The bar
 * objects are made once, at creation; each frame then reads the history again, builds the lines
 * and the bar heights with static functions that work from their arguments alone, and applies them
 * to the scene. Only the list of bars is kept between frames, so a change in the history shows at
 * the next frame.
 */
#include "replay/RunHistoryPanel.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

#include "persistence/Settings.h"
#include "replay/RunHistory.h"

#include <algorithm>

namespace deepshaft
{
namespace
{
constexpr float kBarGap = 0.18f;      // of a bar's slot, left empty between bars
constexpr float kShortestBar = 0.02f; // of the chart's height, so a run that went nowhere still shows
constexpr std::size_t kLevelsShown = 4;

// Writes only when the line differs, so calling it every frame leaves an unchanged Text alone.
void setText(SceneObject object, const std::string& line)
{
    if (Text* text = object.component<Text>(); text != nullptr && text->text != line)
        text->text = line;
}
} // namespace

void RunHistoryPanel::describe(ComponentSchema<RunHistoryPanel>& schema)
{
    schema.field("summaryText", &RunHistoryPanel::summaryText)
        .field("deathsText", &RunHistoryPanel::deathsText)
        .field("levelsText", &RunHistoryPanel::levelsText)
        .field("chartText", &RunHistoryPanel::chartText)
        .field("chart", &RunHistoryPanel::chart)
        .field("barColor", &RunHistoryPanel::barColor)
        .field("deepestColor", &RunHistoryPanel::deepestColor);
}

std::string RunHistoryPanel::summaryLine(const RunHistory& history, const Culture& culture)
{
    if (history.runs == 0)
        return "No runs yet: your history shows here";
    return std::to_string(history.runs) + (history.runs == 1 ? " run, " : " runs, ") +
           formatN2(history.totalKm, culture) + " km in all";
}

std::string RunHistoryPanel::deathsLine(const RunHistory& history)
{
    // Matched to history.deaths by index, so the order of the names must follow the order of the
    // counts.
    static constexpr const char* kNames[RunHistory::kCauses] = {"green", "blue", "yellow", "blades", "fireballs"};
    std::string line;
    for (int cause = 0; cause < RunHistory::kCauses; ++cause)
    {
        const std::int64_t count = history.deaths[static_cast<std::size_t>(cause)];
        if (count == 0)
            continue;
        // An empty line marks the first cause printed: counts 3, 0, 1, 0, 0 give "Deaths: green 3,
        // yellow 1", and all zeros give an empty line.
        line += (line.empty() ? "Deaths: " : ", ") + std::string(kNames[cause]) + " " + std::to_string(count);
    }
    return line;
}

std::string RunHistoryPanel::levelsLine(const RunHistory& history, const Culture& culture)
{
    // The deepest levels reached, deepest last: the ones a player is working on.
    std::vector<std::size_t> reached;
    for (std::size_t level = 0; level < history.deepestPerLevel.size(); ++level)
        if (history.deepestPerLevel[level] > 0.0)
            reached.push_back(level);
    if (reached.empty())
        return "";
    // The levels were gathered in rising order, so the surplus goes from the front: 0, 2, 3, 5, 6,
    // 7 becomes 3, 5, 6, 7. Without the size check, a shorter list would put the end of the erased
    // range before its beginning.
    if (reached.size() > kLevelsShown)
        reached.erase(reached.begin(), reached.end() - static_cast<std::ptrdiff_t>(kLevelsShown));
    std::string line = "Deepest by level:";
    for (const std::size_t level : reached)
        line += (level == reached.front() ? " " : ", ") + (level == 0 ? std::string("start") : std::to_string(level)) +
                ": " + formatN2(history.deepestPerLevel[level], culture) + " km";
    return line;
}

std::vector<float> RunHistoryPanel::barHeights(const std::vector<double>& depths)
{
    double deepest = 0.0;
    for (const double d : depths)
        deepest = std::max(deepest, d);
    std::vector<float> heights;
    // Depths 1, 2 and 4 give 0.25, 0.5 and 1, while 0.01 beside 4 is raised from 0.0025 to 0.02.
    // With nothing above zero the division is skipped and every bar gets the shortest height.
    for (const double d : depths)
        heights.push_back(std::max(kShortestBar, deepest > 0.0 ? static_cast<float>(d / deepest) : 0.0f));
    return heights;
}

void RunHistoryPanel::onCreate()
{
    // With no chart bars_ stays empty; onFrame then still writes the lines and its bar loop does
    // nothing.
    if (!chart)
        return;
    for (int i = 0; i < RunHistory::kLastRuns; ++i)
    {
        SceneObject bar = scene().createObject("HistoryBar" + std::to_string(i + 1), chart);
        Widget& widget = scene().addComponent<Widget>(bar);
        widget.sizeDelta = glm::vec2(0.0f);
        widget.raycastTarget = false;
        Image& image = scene().addComponent<Image>(bar);
        image.shape = UiItemKind::RoundedRect;
        image.color = barColor;
        bar.setActive(false);
        bars_.push_back(bar);
    }
}

void RunHistoryPanel::onFrame()
{
    const Settings* settings = scene().findSystem<Settings>();
    const RunHistory history = settings != nullptr ? RunHistory::read(*settings) : RunHistory{};
    const Culture& culture = scene().culture();
    setText(summaryText, summaryLine(history, culture));
    setText(deathsText, deathsLine(history));
    setText(levelsText, levelsLine(history, culture));

    // The newest run on the right; the slots of runs not played yet stay empty on the left.
    const std::vector<float> heights = barHeights(history.lastRuns);
    double deepest = 0.0;
    for (const double d : history.lastRuns)
        deepest = std::max(deepest, d);
    setText(chartText, history.lastRuns.empty() ? std::string()
                                                : "Last " + std::to_string(history.lastRuns.size()) +
                                                      (history.lastRuns.size() == 1 ? " run" : " runs") + ", deepest " +
                                                      formatN2(deepest, culture) + " km");
    // The min keeps the unsigned subtraction from wrapping when there are more heights than bars.
    // With 20 bars and 3 runs this is 17, so bars 17 to 19 take runs 0 to 2.
    const std::size_t empty = bars_.size() - std::min(bars_.size(), heights.size());
    const float slot = 1.0f / static_cast<float>(std::max<std::size_t>(bars_.size(), 1));
    for (std::size_t i = 0; i < bars_.size(); ++i)
    {
        SceneObject bar = bars_[i];
        const bool shown = i >= empty;
        if (bar.activeSelf() != shown)
            bar.setActive(shown);
        if (!shown)
            continue;
        const std::size_t run = i - empty;
        Widget* widget = bar.component<Widget>();
        // Half the gap comes off each side: with 20 bars a slot is 0.05 wide, and bar 0 spans
        // 0.0045 to 0.0455 of the chart.
        widget->anchorMin = {slot * (static_cast<float>(i) + kBarGap * 0.5f), 0.0f};
        widget->anchorMax = {slot * (static_cast<float>(i + 1) - kBarGap * 0.5f), heights[run]};
        // Runs that tie for the deepest are all lit.
        bar.component<Image>()->color = history.lastRuns[run] >= deepest ? deepestColor : barColor;
    }
}
} // namespace deepshaft
