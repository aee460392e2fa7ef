#include "platform/render/RenderQuality.h"

#include <algorithm>

namespace deepshaft
{
const std::vector<RenderQuality>& renderQualityLevels()
{
    // Relative cost on a software rasteriser (fragments times samples): 2.6, 2.0, 1.5, 1, 0.77, 0.56, less,
    // less again (one shadow tap in place of four: the edge stays filtered over 2x2 texels, only narrower).
    static const std::vector<RenderQuality> levels{
        {1.0f, 4, 1024, true},   {0.875f, 4, 1024, true}, {0.75f, 4, 1024, true}, {1.0f, 0, 1024, true},
        {0.875f, 0, 1024, true}, {0.75f, 0, 1024, true},  {0.75f, 0, 512, true},  {0.75f, 0, 512, false},
    };
    return levels;
}

RenderQualityGovernor::RenderQualityGovernor(double frameBudgetSeconds) : budget_(frameBudgetSeconds) {}

bool RenderQualityGovernor::addFrame(double seconds)
{
    if (settle_ > 0)
    {
        --settle_;
        return false;
    }
    window_[static_cast<std::size_t>(filled_++)] = seconds;
    if (filled_ < kWindowFrames)
        return false;
    filled_ = 0;
    std::array<double, kWindowFrames> sorted = window_;
    std::nth_element(sorted.begin(), sorted.begin() + kWindowFrames / 2, sorted.end());
    const double median = sorted[kWindowFrames / 2];

    const std::size_t cheapest = renderQualityLevels().size() - 1;
    if (median > budget_ * kSlowerThan && level_ < cheapest)
    {
        finestAllowed_ = std::max(finestAllowed_, level_ + 1); // this level is too slow here: never again
        moveTo(level_ + 1);
        return true;
    }
    if (median < budget_ * kFasterThan && level_ > finestAllowed_)
    {
        moveTo(level_ - 1);
        return true;
    }
    return false;
}

void RenderQualityGovernor::moveTo(std::size_t level)
{
    level_ = level;
    settle_ = kSettleFrames;
    filled_ = 0;
}
} // namespace deepshaft
