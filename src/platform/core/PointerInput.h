// One change of a pointer in a frame, as the window or a script reports it: the frame loop hands the
// frame's list of them to the user interface in the order given.
#pragma once
#include "platform/core/Input.h"

#include <glm/glm.hpp>

namespace deepshaft
{
enum class PointerPhase
{
    Down,
    Move,
    Up
};

struct PointerInput
{
    PointerPhase phase = PointerPhase::Down;
    int pointerId = kMousePointerId;
    glm::vec2 position{0.0f}; // screen pixels, origin lower left
};
} // namespace deepshaft
