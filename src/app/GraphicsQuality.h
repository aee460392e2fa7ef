// The 3D pass's quality while the game shows frames: the level the player's Graphics choice holds, or, for Auto,
// the governor's step from the frame times. A choice changed on the settings panel takes effect on the next frame;
// one given for a single run (--quality, a picture) holds whatever the panel says.
#pragma once
#include "platform/render/RenderQuality.h"

#include "app/GraphicsChoice.h"

#include <optional>

namespace deepshaft
{
class GraphicsQuality
{
  public:
    // `frameBudgetSeconds` is the frame time Auto picks the quality for. `runChoice` replaces the kept choice for
    // this run; `renderScale` above 0 holds that scale at every level, and Auto then never steps.
    GraphicsQuality(QualityMemory& memory, double frameBudgetSeconds, std::optional<GraphicsChoice> runChoice = {},
                    float renderScale = 0.0f);

    const RenderQuality& quality() const { return quality_; }
    GraphicsChoice choice() const { return choice_; }

    // Takes up a choice the player has made since the last call; true when the quality changed with it.
    bool followChoice();
    // Hands Auto one frame's cost and wall time; true when Auto stepped (the level it settled on is kept).
    bool addFrame(double busySeconds, double wallSeconds);

  private:
    void start(GraphicsChoice choice);

    QualityMemory& memory_;
    double frameBudgetSeconds_;
    std::optional<GraphicsChoice> runChoice_;
    float renderScale_;
    GraphicsChoice choice_ = GraphicsChoice::Auto;
    std::optional<RenderQualityGovernor> governor_; // none while a level is held
    RenderQuality quality_;
};
} // namespace deepshaft
