/*
 * Keeps the current render quality: start() sets it from a choice, followChoice() starts over when
 * the kept choice has changed, and addFrame() lets the governor step it. The governor exists only
 * under Auto without a fixed render scale; otherwise addFrame() does nothing and returns false.
 */
#include "app/GraphicsQuality.h"

namespace deepshaft
{
GraphicsQuality::GraphicsQuality(QualityMemory& memory, double frameBudgetSeconds,
                                 std::optional<GraphicsChoice> runChoice, float renderScale)
    : memory_(memory), frameBudgetSeconds_(frameBudgetSeconds), runChoice_(runChoice), renderScale_(renderScale)
{
    start(runChoice_.value_or(memory_.choice()));
}

void GraphicsQuality::start(GraphicsChoice choice)
{
    choice_ = choice;
    const QualityLevel level = startingLevel(choice, memory_);
    quality_ = qualityOf(level);
    // Dropped first, so a switch from Auto to a fixed level leaves no governor to step it.
    governor_.reset();
    if (renderScale_ > 0.0f)
        quality_.renderScale = renderScale_;
    else if (choice == GraphicsChoice::Auto)
        governor_.emplace(frameBudgetSeconds_, stepOf(level));
}

bool GraphicsQuality::followChoice()
{
    if (runChoice_)
        return false;
    const GraphicsChoice wanted = memory_.choice();
    if (wanted == choice_)
        return false;
    const RenderQuality before = quality_;
    start(wanted);
    // Can be false after a real change, as from Auto settled at Medium to a fixed Medium.
    return quality_ != before;
}

bool GraphicsQuality::addFrame(double busySeconds, double wallSeconds)
{
    if (!governor_ || !governor_->addFrame(busySeconds, wallSeconds))
        return false;
    quality_ = governor_->current().quality();
    memory_.rememberLevel(quality_.level);
    return true;
}
} // namespace deepshaft
