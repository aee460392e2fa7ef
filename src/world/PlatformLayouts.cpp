/*
 * Picks the one layout of a platform to show from the platform's world height. The start, and
 * later each move of a unit or more, runs layoutFor and then show, which also shifts the stand
 * spot.
 */
#include "world/PlatformLayouts.h"

#include "platform/core/ComponentSchema.h"

#include <cmath>

namespace deepshaft
{
namespace
{
constexpr float kMovedUnits = 1.0f; // a platform is never moved but by whole drops
} // namespace

void PlatformLayouts::describe(ComponentSchema<PlatformLayouts>& schema)
{
    schema.field("layouts", &PlatformLayouts::layouts)
        .field("levelHeights", &PlatformLayouts::levelHeights)
        .field("standSpot", &PlatformLayouts::standSpot);
}

int PlatformLayouts::layoutFor(float height) const
{
    // Counts the heights strictly above the platform: with 0 and -50, a platform at -20 gets entry
    // 1.
    int level = 0;
    for (float below : levelHeights)
        if (height < below)
            ++level;
    if (layouts.empty())
        return -1;
    return std::min(level, static_cast<int>(layouts.size()) - 1);
}

void PlatformLayouts::onStart()
{
    placedAt_ = object().transform().worldPosition().y;
    show(layoutFor(placedAt_));
}

void PlatformLayouts::onAfterFrame()
{
    const float y = object().transform().worldPosition().y;
    // Measured from the height of the last choice, not the last frame, so slow drift adds up.
    if (std::abs(y - placedAt_) < kMovedUnits)
        return;
    placedAt_ = y;
    show(layoutFor(y));
}

void PlatformLayouts::show(int index)
{
    if (index < 0 || index == shown_)
        return;
    shown_ = index;
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (layouts[i].alive())
            layouts[i].setActive(static_cast<int>(i) == index);
    const SceneObject& layout = layouts[static_cast<std::size_t>(index)];
    // Adding local positions is right only for an unrotated, unscaled layout under the same parent
    // as the stand spot.
    if (SceneObject stand = layout.findChild(layout.name() + "Stand"); stand.alive() && standSpot.alive())
        standSpot.transform().setLocalPosition(layout.transform().localPosition() + stand.transform().localPosition());
}
} // namespace deepshaft
