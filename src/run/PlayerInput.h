// What the player asks of the character in one frame, as the rules read it: the stick's two axes after
// the control's own snapping, whether jump was pressed, and how far the look drag moved. A plain value,
// so a frame's input can be recorded, compared and played back.
#pragma once
#include <glm/glm.hpp>

namespace deepshaft
{
struct PlayerInput
{
    glm::vec2 move{0.0f}; // horizontal and vertical stick axes, -1 to 1 each
    bool jump = false;    // jump was pressed during the frame
    glm::vec2 look{0.0f}; // screen pixels the look drag moved during the frame

    friend bool operator==(const PlayerInput&, const PlayerInput&) = default;
};
} // namespace deepshaft
