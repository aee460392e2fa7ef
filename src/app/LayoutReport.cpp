/*
 * Lists the widgets a player can see and writes them as one JSON line. visibleLayout() walks the
 * interface system's draw order, drops what is inactive or draws nothing and flips the rectangles
 * to a top-left origin; layoutReport() turns that list into text and adds the screen size.
 */
#include "app/LayoutReport.h"

#include "platform/core/ObjectNode.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Portrait.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include <nlohmann/json.hpp>

namespace deepshaft
{
namespace
{
// One enabled component that draws is enough. A node that has a button but no image, portrait or
// text of its own therefore stays out of the report.
bool drawsSomething(const ObjectNode& node)
{
    for (const auto& c : node.components)
    {
        if (!c->enabled())
            continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get()); image != nullptr && image->drawColor().a > 0.0f)
            return true;
        if (const auto* portrait = dynamic_cast<const Portrait*>(c.get());
            portrait != nullptr && portrait->model.alive())
            return true;
        if (const auto* label = dynamic_cast<const Text*>(c.get());
            label != nullptr && !label->text.empty() && label->color.a > 0.0f)
            return true;
    }
    return false;
}

// Looks at the node's own components only, so a label on a child of a button is reported as not
// pressable.
bool actsOnPress(const ObjectNode& node)
{
    for (const auto& c : node.components)
    {
        if (const auto* button = dynamic_cast<const Button*>(c.get()); button != nullptr && button->isInteractable())
            return true;
        if (const auto* stick = dynamic_cast<const Joystick*>(c.get()); stick != nullptr && stick->enabled())
            return true;
    }
    return false;
}
} // namespace

std::vector<LaidOutWidget> visibleLayout(Scene& scene)
{
    const float screenHeight = scene.input().screenSize.y;
    std::vector<LaidOutWidget> shown;
    for (const Widget* widget : scene.system<UiSystem>().widgetsInDrawOrder())
    {
        const ObjectNode* node = widget->boundNode();
        // The null test has to come first, since the tests after it dereference the node.
        if (node == nullptr || node->destroyed || !node->activeInHierarchy() || !widget->enabled() ||
            !drawsSomething(*node))
            continue;
        // The flip swaps the roles of the two y values: on a screen 720 high, a rectangle from 600
        // to 700 becomes 20 to 120, so min stays the smaller corner.
        const UiRect r = widget->screenRect();
        // Screen rectangles have their origin at the lower left; the report counts from the top.
        shown.push_back(
            {node->name, {{r.min.x, screenHeight - r.max.y}, {r.max.x, screenHeight - r.min.y}}, actsOnPress(*node)});
    }
    return shown;
}

std::string layoutReport(Scene& scene)
{
    // Ordered, so the line reads name, rect, pressable as people expect it.
    nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
    for (const LaidOutWidget& w : visibleLayout(scene))
    {
        // The JSON carries corner and size, not two corners: (10, 20) to (110, 70) is written as
        // [10, 20, 100, 50].
        const glm::vec2 size = w.rect.size();
        widgets.push_back({{"name", w.name},
                           {"rect", nlohmann::ordered_json::array({w.rect.min.x, w.rect.min.y, size.x, size.y})},
                           {"pressable", w.pressable}});
    }
    const glm::vec2 screen = scene.input().screenSize;
    nlohmann::ordered_json report;
    report["layout"] = widgets;
    report["size"] = nlohmann::ordered_json::array({static_cast<int>(screen.x), static_cast<int>(screen.y)});
    return report.dump();
}
} // namespace deepshaft
