// How finely the 3D pass is drawn: its render scale (a fraction of the window's size; the interface is
// always drawn at full size), its multisampling and the shadow map's resolution. The window game picks
// a level of the ladder below from the measured frame time, or takes a render scale given by hand.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

namespace deepshaft
{
struct RenderQuality
{
    float renderScale = 1.0f; // 3D pass size over window size, along each side
    int msaaSamples = 4;      // samples per pixel of the 3D pass; 0 for none
    int shadowMapSize = 1024; // texels along each side of the key light's shadow map
    bool softShadows = true;  // four filtered shadow taps per pixel (a wide soft edge); else one

    bool operator==(const RenderQuality&) const = default;
};

// The levels from the finest to the cheapest, each costing less to draw than the one before: the render
// scale goes down to 0.75 with multisampling, then multisampling goes and the scale steps down again;
// the cheapest levels keep that scale and make the shadows cheaper.
const std::vector<RenderQuality>& renderQualityLevels();
// The smallest render scale the game picks by itself.
constexpr float kSmallestAutoRenderScale = 0.75f;

// Picks the quality level from frame times. It starts at full size without multisampling (kStartLevel:
// cheap enough for most machines and light on memory), steps up while frames take well under the budget
// and down while they take longer; a level that could not keep to the budget is not tried again.
class RenderQualityGovernor
{
  public:
    static constexpr int kWindowFrames = 30;      // frames whose median decides
    static constexpr int kSettleFrames = 10;      // frames skipped after a change (buffers are remade)
    static constexpr double kSlowerThan = 1.05;   // over the budget by this: one level cheaper
    static constexpr double kFasterThan = 0.6;    // under the budget by this: one level finer
    static constexpr std::size_t kStartLevel = 3; // render scale 1, no multisampling

    explicit RenderQualityGovernor(double frameBudgetSeconds);

    // Takes one frame's time; returns true when the level changed with it.
    bool addFrame(double seconds);
    const RenderQuality& quality() const { return renderQualityLevels()[level_]; }
    std::size_t level() const { return level_; }

  private:
    void moveTo(std::size_t level);

    double budget_;
    std::size_t level_ = kStartLevel;
    std::size_t finestAllowed_ = 0; // levels finer than this proved too slow
    int settle_ = kSettleFrames;
    std::array<double, kWindowFrames> window_{};
    int filled_ = 0;
};
} // namespace deepshaft
