#include "platform/render/RenderQuality.h"

#include <algorithm>

namespace deepshaft
{
const char* qualityLevelName(QualityLevel level)
{
    switch (level)
    {
    case QualityLevel::Low:
        return "low";
    case QualityLevel::Medium:
        return "medium";
    case QualityLevel::High:
        return "high";
    }
    return "high";
}

std::optional<QualityLevel> parseQualityLevel(const std::string& word)
{
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High})
        if (word == qualityLevelName(level))
            return level;
    return std::nullopt;
}

RenderQuality qualityOf(QualityLevel level)
{
    RenderQuality q;
    q.level = level;
    if (level == QualityLevel::High)
        return q;
    q.msaaSamples = 0;
    q.vertexLight = true;
    q.shadowMapSize = 512;
    q.softShadows = false;
    q.shadowReach = 0.5f;
    q.shadowMap = level == QualityLevel::Medium;
    q.blobShadows = !q.shadowMap;
    return q;
}

RenderQuality QualityStep::quality() const
{
    RenderQuality q = qualityOf(level);
    q.renderScale = renderScale;
    return q;
}

const std::vector<QualityStep>& qualitySteps()
{
    // Shading only: the engine's scale blit onto the window costs more than the smaller picture saves (measured
    // at Low, 1280x720 on two software-GL cores: 24.6 ms a menu frame at scale 1, 29.0 ms at 0.75), so no step
    // draws smaller. A platform that scales a smaller drawing surface itself would add steps here.
    static const std::vector<QualityStep> steps{
        {QualityLevel::High, 1.0f},
        {QualityLevel::Medium, 1.0f},
        {QualityLevel::Low, 1.0f},
    };
    return steps;
}

std::size_t stepOf(QualityLevel level)
{
    const std::vector<QualityStep>& steps = qualitySteps();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].level == level)
            return i;
    return 0;
}

RenderQualityGovernor::RenderQualityGovernor(double frameBudgetSeconds, std::size_t startStep)
    : budget_(frameBudgetSeconds), step_(std::min(startStep, qualitySteps().size() - 1))
{
}

bool RenderQualityGovernor::addFrame(double busySeconds, double wallSeconds)
{
    // 1. Frames gather until the window holds half a second of wall time.
    window_.push_back(busySeconds);
    windowWall_ += std::max(wallSeconds, 0.0);
    if (windowWall_ < kWindowSeconds)
        return false;
    const double wall = windowWall_;
    std::nth_element(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(window_.size() / 2), window_.end());
    const double median = window_[window_.size() / 2];
    window_.clear();
    windowWall_ = 0.0;
    if (settling_)
    {
        settling_ = false;
        return false;
    }

    // 2. Over the budget: one step cheaper, and never this one again.
    const std::size_t cheapest = qualitySteps().size() - 1;
    if (median > budget_ * kSlowerThan)
    {
        headroomWall_ = 0.0;
        if (step_ >= cheapest)
            return false;
        finestAllowed_ = std::max(finestAllowed_, step_ + 1);
        moveTo(step_ + 1);
        return true;
    }

    // 3. Well under it for long enough: one step finer, where that has not proved too slow.
    headroomWall_ = median < budget_ * kFasterThan ? headroomWall_ + wall : 0.0;
    if (headroomWall_ >= kHeadroomSeconds && step_ > finestAllowed_)
    {
        moveTo(step_ - 1);
        return true;
    }
    return false;
}

void RenderQualityGovernor::moveTo(std::size_t step)
{
    step_ = step;
    settling_ = true;
    headroomWall_ = 0.0;
}
} // namespace deepshaft
