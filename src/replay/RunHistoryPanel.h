// The record screen's history: a few lines from the settings' "stats" block (runs and their depth in all,
// deaths by cause, the deepest depth in the last levels reached) and a bar chart of the last runs' depths,
// newest on the right, the deepest bar lit. The bars are the chart's own children, made at its creation and
// sized while the record screen shows; the interface's renderer draws them like any other image.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;
struct Culture;
struct RunHistory;

class RunHistoryPanel final : public Behaviour
{
  public:
    SceneObject summaryText; // "12 runs, 34.56 km in all"
    SceneObject deathsText;  // "Deaths: green 3, blue 2, yellow 1, blades 4, fireballs 2"
    SceneObject levelsText;  // "Deepest by level: 3: 2.41 km, 4: 3.12 km"
    SceneObject chartText;   // "Last 20 runs, deepest 3.12 km"
    SceneObject chart;       // the chart's area; the bars stand on its foot
    glm::vec4 barColor{0.55f, 0.62f, 0.8f, 1.0f};
    glm::vec4 deepestColor{0.95f, 0.55f, 0.15f, 1.0f};

    static void describe(ComponentSchema<RunHistoryPanel>& schema);
    DS_COMPONENT_NAME(RunHistoryPanel)

    void onCreate() override;
    void onFrame() override;

    // The lines for a history, in the culture's numbers.
    static std::string summaryLine(const RunHistory& history, const Culture& culture);
    static std::string deathsLine(const RunHistory& history);
    static std::string levelsLine(const RunHistory& history, const Culture& culture);
    // Each bar's height, a fraction of the chart's, for the last runs' depths (the deepest fills it).
    static std::vector<float> barHeights(const std::vector<double>& depths);

  private:
    std::vector<SceneObject> bars_;
};
} // namespace deepshaft
