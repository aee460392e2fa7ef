// What the player's fingers and mouse are doing this frame. Screen positions are pixels with the
// origin at the lower left. The mouse is a pointer with a negative id; touches have ids 0 and up.
#pragma once
#include <glm/glm.hpp>

#include <vector>

namespace deepshaft
{
constexpr int kMousePointerId = -1;

struct Touch
{
    int id = 0;
    glm::vec2 position{0.0f};
};

struct PointerEvent
{
    int pointerId = kMousePointerId;
    glm::vec2 position{0.0f}; // screen pixels, origin lower left
};

struct InputState
{
    std::vector<Touch> touches; // the current touch list, in the order the fingers went down
    glm::vec2 mousePosition{0.0f};
    bool mouseDown = false;
    glm::vec2 screenSize{1920.0f, 1080.0f};
};
} // namespace deepshaft
