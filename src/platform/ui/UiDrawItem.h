// One thing the user interface asks the renderer to draw, as plain data: a filled shape, a text label
// or a model's portrait in screen pixels. The UI system lists them in draw order, later items on top.
#pragma once
#include "platform/core/SceneObject.h"
#include "platform/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <string>

namespace deepshaft
{
struct UiDrawItem
{
    UiItemKind kind = UiItemKind::Rect;
    glm::vec2 min{0.0f};   // screen pixels, origin lower left
    glm::vec2 max{0.0f};   // screen pixels, origin lower left
    glm::vec4 color{1.0f}; // RGBA 0..1, already tinted
    std::string text;      // UTF-8, Text only
    float fontSize = 0.0f; // screen pixels, Text only
    int alignment = 0;     // -1 left, 0 centre, 1 right within [min.x, max.x], Text only
    SceneObject model;       // Portrait only: the model drawn
    bool silhouette = false; // Portrait only: flat in `color`
    float yaw = 0.0f;        // Portrait only: degrees the model turns toward the viewer's right
};
} // namespace deepshaft
