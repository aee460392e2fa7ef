// A button's colour set: normal, highlighted, pressed, selected and disabled colours (r, g, b, a each),
// then a colour multiplier and the fade time between states.
#pragma once
#include <glm/glm.hpp>

namespace deepshaft
{
struct ColorBlock
{
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; // seconds of real time
    bool operator==(const ColorBlock& other) const = default;
};
} // namespace deepshaft
