// One thing the user interface asks the renderer to draw, as plain data: a filled shape or a text
// label in screen pixels. The UI system lists them in draw order, later items on top.
#pragma once
#include <glm/glm.hpp>

#include <string>

namespace deepshaft
{
enum class UiDrawKind
{
    Rect,
    Rounded, // a rectangle with rounded corners
    Circle,  // the largest circle centred in the rectangle
    Ring,    // that circle's rim
    Text
};

struct UiDrawItem
{
    UiDrawKind kind = UiDrawKind::Rect;
    glm::vec2 min{0.0f};   // screen pixels, origin lower left
    glm::vec2 max{0.0f};   // screen pixels, origin lower left
    glm::vec4 color{1.0f}; // RGBA 0..1, already tinted
    std::string text;      // UTF-8, Text only
    float fontSize = 0.0f; // screen pixels, Text only
    int alignment = 0;     // -1 left, 0 centre, 1 right within [min.x, max.x], Text only
};
} // namespace deepshaft
