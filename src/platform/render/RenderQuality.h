// How finely the 3D pass is drawn, as a quality ladder of three levels players know, each with render-scale
// steps below it:
//   High    the finest look: per-pixel light, a 1024 shadow map with four filtered taps, 4x multisampling.
//   Medium  the look's light per vertex (patterns, the shadow tap and fog per pixel), one filtered tap on a 512
//           map over half the shadow distance (as sharp as High's near the character), no multisampling.
//   Low     light per vertex, no shadow map (a soft blob under the character and each fireball instead), no
//           multisampling.
// The render scale is a fraction of the window's size along each side (the interface is always drawn at full
// size); the levels draw at full scale, and --render-scale sets another by hand. The window game picks a step of
// the ladder from the measured frame time, starting at a level it is handed, or draws at one level set by hand.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace deepshaft
{
enum class QualityLevel
{
    Low,
    Medium,
    High
};

// "low", "medium" or "high".
const char* qualityLevelName(QualityLevel level);
// The level of one of those words; none for anything else.
std::optional<QualityLevel> parseQualityLevel(const std::string& word);

struct RenderQuality
{
    QualityLevel level = QualityLevel::High;
    float renderScale = 1.0f; // 3D pass size over window size, along each side
    int msaaSamples = 4;      // samples per pixel of the 3D pass; 0 for none
    bool shadowMap = true;    // the key light casts shadows through a map (where the scene's look asks for them)
    int shadowMapSize = 1024; // texels along each side of the key light's shadow map
    bool softShadows = true;  // four filtered shadow taps per pixel (a wide soft edge); else one
    float shadowReach = 1.0f; // share of the look's shadow distance the map covers (a smaller map, nearer in)
    bool vertexLight = false; // the look's light worked out per vertex instead of per pixel
    bool blobShadows = false; // soft discs under the things that cast them, where the look asks for shadows

    bool operator==(const RenderQuality&) const = default;
};

// A level's quality at full scale.
RenderQuality qualityOf(QualityLevel level);

// One step of the ladder the governor walks: a level at a render scale (steps at a smaller scale are kept only
// where they are measured to pay).
struct QualityStep
{
    QualityLevel level;
    float renderScale;
    RenderQuality quality() const;
};
// The steps from the finest to the cheapest, each cheaper than the one before: the shading (High, Medium, Low
// at full scale) before any resolution.
const std::vector<QualityStep>& qualitySteps();
// The step of a level at full scale.
std::size_t stepOf(QualityLevel level);
// The smallest render scale the game picks by itself.
constexpr float kSmallestAutoRenderScale = 0.75f;

// Picks the step of the ladder from frame times, deciding once per window of about half a second of wall time
// (so a slow page decides as often as a fast window): a window whose median frame is over the budget steps one
// cheaper, and that step is never tried again; only after three seconds of windows well under the budget does
// it step one finer.
class RenderQualityGovernor
{
  public:
    static constexpr double kWindowSeconds = 0.5;   // wall time each decision is taken over
    static constexpr double kHeadroomSeconds = 3.0; // wall time well under the budget before a step finer
    static constexpr double kSlowerThan = 1.05;     // median over the budget by this: one step cheaper
    static constexpr double kFasterThan = 0.6;      // under the budget by this: headroom

    RenderQualityGovernor(double frameBudgetSeconds, std::size_t startStep);

    // Takes one frame: its own cost (`busySeconds`) and the wall time since the last (`wallSeconds`, which the
    // window is measured in). True when the step changed with it.
    bool addFrame(double busySeconds, double wallSeconds);
    std::size_t step() const { return step_; }
    const QualityStep& current() const { return qualitySteps()[step_]; }

  private:
    void moveTo(std::size_t step);

    double budget_;
    std::size_t step_;
    std::size_t finestAllowed_ = 0; // steps finer than this proved too slow
    bool settling_ = true;          // the window after a change is not judged (buffers and programs are new)
    double windowWall_ = 0.0;
    double headroomWall_ = 0.0;
    std::vector<double> window_;
};
} // namespace deepshaft
