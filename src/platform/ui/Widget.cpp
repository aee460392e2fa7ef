/*
 * Works out where a widget lies on the screen. The layout sums run in reference pixels against the
 * rectangle of the nearest ancestor widget, or the canvas at the top, so one query climbs the
 * hierarchy recursively and reads the current values afresh. The canvas scale then turns the
 * result into screen pixels, and placing a widget by screen point runs the same sums backwards.
 * Attaching and detaching keep the scene's UiSystem informed of which widgets exist.
 */
#include "platform/ui/Widget.h"

#include "platform/core/Assert.h"
#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace deepshaft
{
namespace
{
bool finite(glm::vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

void Widget::describe(ComponentSchema<Widget>& schema)
{
    schema.field("anchorMin", &Widget::anchorMin);
    schema.field("anchorMax", &Widget::anchorMax);
    schema.field("pivot", &Widget::pivot_);
    schema.field("anchoredPosition", &Widget::anchoredPosition);
    schema.field("sizeDelta", &Widget::sizeDelta);
    schema.field("raycastTarget", &Widget::raycastTarget);
    schema.field("portrait", &Widget::portrait);
    schema.field("portraitAnchorMin", &Widget::portraitAnchorMin);
    schema.field("portraitAnchorMax", &Widget::portraitAnchorMax);
    schema.field("portraitAnchoredPosition", &Widget::portraitAnchoredPosition);
    schema.field("portraitSizeDelta", &Widget::portraitSizeDelta);
}

void Widget::onAttach()
{
    scene().system<UiSystem>().addWidget(this);
}

void Widget::onDetach()
{
    scene().system<UiSystem>().removeWidget(this);
}

void Widget::setPivot(glm::vec2 pivot)
{
    DS_ASSERT(finite(pivot), "widget pivot must be finite");
    // Tested again apart from the assertion, so that if execution continues past it the old pivot
    // stays. A NaN stored here would spread through layoutRect into the rectangles of descendant
    // widgets.
    if (!finite(pivot))
        return;
    pivot_ = pivot;
}

void Widget::setPosition(glm::vec2 screenPoint)
{
    DS_ASSERT(finite(screenPoint), "widget position must be finite");
    if (!finite(screenPoint) || boundNode() == nullptr)
        return;
    // The pivot lands at the anchor point plus the anchored position (see layoutRect).
    const bool tall = usesPortrait();
    const glm::vec2 low = tall ? portraitAnchorMin : anchorMin;
    const glm::vec2 high = tall ? portraitAnchorMax : anchorMax;
    const UiRect parent = parentLayoutRect();
    const glm::vec2 anchorPoint = parent.min + parent.size() * (low + (high - low) * pivot_);
    // Undoes screenRect's scaling before subtracting. With scale 2, a parent spanning 0 to 1000
    // and both anchors at 0.5, screen x 400 becomes 200 and the stored position 200 - 500 = -300.
    // Only the placement now in use is written.
    const float scale = UiSystem::canvasScale(scene().input().screenSize);
    (tall ? portraitAnchoredPosition : anchoredPosition) = screenPoint / scale - anchorPoint;
}

bool Widget::usesPortrait() const
{
    if (!portrait || boundNode() == nullptr)
        return false;
    const glm::vec2 screen = scene().input().screenSize;
    // A square screen counts as landscape.
    return screen.y > screen.x;
}

UiRect Widget::layoutRect() const
{
    if (boundNode() == nullptr)
        return {};
    // 1. The anchored region within the parent, by the placement of the screen's shape.
    const bool tall = usesPortrait();
    const UiRect parent = parentLayoutRect();
    const glm::vec2 anchorLow = parent.min + parent.size() * (tall ? portraitAnchorMin : anchorMin);
    const glm::vec2 anchorHigh = parent.min + parent.size() * (tall ? portraitAnchorMax : anchorMax);

    // 2. The size: the region grown by the size delta; an enabled layout element sets the width.
    glm::vec2 size = anchorHigh - anchorLow + (tall ? portraitSizeDelta : sizeDelta);
    for (const auto& c : boundNode()->components)
        if (const auto* layout = dynamic_cast<const LayoutElement*>(c.get()))
        {
            // The first layout element decides even when disabled, because the loop stops at it
            // either way. The width is replaced before the pivot step, so the panel widens around
            // its pivot.
            if (layout->enabled() && layout->preferredWidth >= 0.0f)
                size.x = layout->preferredWidth;
            break;
        }

    // 3. The pivot point sits at the anchor point interpolated by the pivot, plus the anchored position.
    const glm::vec2 pivotPoint =
        anchorLow + (anchorHigh - anchorLow) * pivot_ + (tall ? portraitAnchoredPosition : anchoredPosition);
    // For a parent 0 to 1000 wide, anchors 0 and 1, size delta -100, pivot 0.5 and position 0:
    // size 900, pivot point 500, so x runs from 50 to 950.
    const glm::vec2 min = pivotPoint - size * pivot_;
    return {min, min + size};
}

UiRect Widget::screenRect() const
{
    if (boundNode() == nullptr)
        return {};
    const float scale = UiSystem::canvasScale(scene().input().screenSize);
    const UiRect layout = layoutRect();
    return {layout.min * scale, layout.max * scale};
}

Widget* Widget::parentWidget() const
{
    const ObjectNode* node = boundNode();
    if (node == nullptr)
        return nullptr;
    // Ancestors without a widget are passed over, so grouping objects do not affect the layout.
    for (const ObjectNode* n = node->parent; n != nullptr; n = n->parent)
        if (Widget* w = on(n))
            return w;
    return nullptr;
}

Widget* Widget::on(const ObjectNode* node)
{
    return node != nullptr ? node->component<Widget>() : nullptr;
}

UiRect Widget::parentLayoutRect() const
{
    if (const Widget* parent = parentWidget())
        return parent->layoutRect();
    return UiSystem::canvasLayoutRect(scene().input().screenSize);
}
} // namespace deepshaft
