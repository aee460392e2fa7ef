// Canvas scaling: the blend between following width and height is taken on a log scale, so a
// screen twice as wide and half as tall as the reference keeps the scale at 1 when matching 0.5.
#include "platform/ui/CanvasScaler.h"

#include "platform/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
float CanvasScaler::scaleFactor(glm::vec2 screenPixels) const
{
    DS_ASSERT(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f, "reference resolution must be positive");
    // A minimised window reports a zero size: keep the scale finite.
    const glm::vec2 screen = glm::max(screenPixels, glm::vec2(1.0f));
    const glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1.0f));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 CanvasScaler::canvasSize(glm::vec2 screenPixels) const
{
    return glm::max(screenPixels, glm::vec2(1.0f)) / scaleFactor(screenPixels);
}

glm::vec2 CanvasScaler::canvasToScreen(glm::vec2 canvasPoint, glm::vec2 screenPixels) const
{
    const float scale = scaleFactor(screenPixels);
    return {canvasPoint.x * scale, screenPixels.y - canvasPoint.y * scale};
}

glm::vec2 CanvasScaler::screenToCanvas(glm::vec2 screenPixel, glm::vec2 screenPixels) const
{
    const float scale = scaleFactor(screenPixels);
    return {screenPixel.x / scale, (screenPixels.y - screenPixel.y) / scale};
}

CanvasRect CanvasScaler::canvasRectToScreen(const CanvasRect& canvasRect, glm::vec2 screenPixels) const
{
    const glm::vec2 a = canvasToScreen(canvasRect.min, screenPixels);
    const glm::vec2 b = canvasToScreen(canvasRect.max, screenPixels);
    return {glm::min(a, b), glm::max(a, b)};
}
} // namespace deepshaft
