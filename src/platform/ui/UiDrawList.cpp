// The user interface's draw list: the widgets in draw order and what each shown one draws.
#include "platform/core/ObjectNode.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiDrawable.h"
#include "platform/ui/UiShown.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace deepshaft
{
namespace
{
constexpr float kCornerRadius = 24.0f;  // reference pixels of a rounded rectangle's corners
constexpr float kRingThickness = 14.0f; // reference pixels of a ring's rim
} // namespace

void UiSystem::collectDrawList(float screenHeight, std::vector<UiItem>& items,
                               std::vector<UiPortraitRequest>& portraits) const
{
    const float scale = scaleFactor();
    const float cornerRadius = kCornerRadius * scale;
    const float thickness = std::max(1.5f, kRingThickness * scale);
    UiDrawOutput out{items, portraits};
    for (const Widget* widget : widgetsInDrawOrder())
    {
        const ObjectNode* node = widget->boundNode();
        if (!widget->enabled() || !uiShown(node))
            continue;
        // The widget's rectangle turned over to the renderer's pixels, origin at the top left.
        const UiRect rect = widget->screenRect();
        const UiPixelRect pixels{{rect.min.x, screenHeight - rect.max.y}, {rect.max.x, screenHeight - rect.min.y}};
        // The object's shapes and labels in component order: a button's face, then its caption.
        const std::size_t first = items.size();
        for (const auto& c : node->components)
            if (c->enabled())
                if (const auto* drawable = dynamic_cast<const UiDrawable*>(c.get()))
                    drawable->appendDrawItems(pixels, scale, out);
        for (std::size_t i = first; i < items.size(); ++i)
        {
            items[i].cornerRadius = cornerRadius;
            items[i].thickness = thickness;
        }
    }
}

const std::vector<Widget*>& UiSystem::widgetsInDrawOrder() const
{
    if (drawOrderValid_ && drawOrderVersion_ == scene_.hierarchyVersion())
        return drawOrder_;
    // Each widget's place in the hierarchy as the sibling indices from its root down; sorting these
    // gives depth-first order with parents before children and earlier siblings first.
    struct Placed
    {
        std::vector<std::size_t> path;
        Widget* widget;
    };
    std::vector<Placed> placed;
    placed.reserve(widgets_.size());
    for (Widget* widget : widgets_)
    {
        const ObjectNode* node = widget->boundNode();
        if (node == nullptr || node->destroyed)
            continue;
        Placed p{{}, widget};
        for (const ObjectNode* n = node; n != nullptr; n = n->parent)
        {
            const std::vector<ObjectNode*>& siblings = n->parent != nullptr ? n->parent->children : scene_.rootNodes();
            const auto at = std::find(siblings.begin(), siblings.end(), n);
            p.path.push_back(static_cast<std::size_t>(at - siblings.begin()));
        }
        std::reverse(p.path.begin(), p.path.end());
        placed.push_back(std::move(p));
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.path < b.path; });
    drawOrder_.clear();
    for (const Placed& p : placed)
        drawOrder_.push_back(p.widget);
    drawOrderVersion_ = scene_.hierarchyVersion();
    drawOrderValid_ = true;
    return drawOrder_;
}
} // namespace deepshaft
