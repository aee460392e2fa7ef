// How the user-interface canvas maps onto the screen. Widgets are laid out in canvas units on a
// reference resolution; the canvas grows or shrinks with the screen, following its width, its
// height or a blend of both, so controls keep their size relative to a phone screen of any shape.
// Canvas points have their origin at the lower left (y up); screen pixels at the top left (y down).
#pragma once
#include <glm/glm.hpp>

namespace deepshaft
{
struct CanvasRect
{
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

class CanvasScaler
{
  public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f}; // canvas units the layout was made for
    float matchWidthOrHeight = 0.5f;                 // 0 follows the screen width, 1 its height, between: a blend

    // Screen pixels per canvas unit on a screen of the given size in pixels.
    float scaleFactor(glm::vec2 screenPixels) const;
    // The canvas size in canvas units on that screen (its aspect is always the screen's).
    glm::vec2 canvasSize(glm::vec2 screenPixels) const;

    // Canvas point (origin lower left) to screen pixel (origin top left), and back.
    glm::vec2 canvasToScreen(glm::vec2 canvasPoint, glm::vec2 screenPixels) const;
    glm::vec2 screenToCanvas(glm::vec2 screenPixel, glm::vec2 screenPixels) const;
    // Canvas rectangle to the screen rectangle a renderer draws (min is the top-left corner).
    CanvasRect canvasRectToScreen(const CanvasRect& canvasRect, glm::vec2 screenPixels) const;
};
} // namespace deepshaft
