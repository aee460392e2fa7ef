// The on-screen stick: a finger pressed on it steers by its offset from the stick's centre, the
// handle child follows the finger, and letting go centres it. It keeps the finger that pressed it
// wherever that finger then moves, so steering does not stop when the thumb slides off the pad.
// With `sectors` set, the stick snaps the thumb's direction to that many equal sectors centred on the
// axes (8: pure axes and pure diagonals), so a thumb a few degrees off an axis still moves along it; the
// thumb's distance from the centre still sets the amount.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

namespace deepshaft
{
template <class T> class ComponentSchema;

class Joystick final : public Component
{
  public:
    float handleRange = 1.0f; // full deflection at this many stick radii from the centre
    float deadZone = 0.0f;    // axis values below this (0..1) count as 0
    SceneObject handle;       // child widget moved to follow the thumb; none: nothing moves
    int sectors = 0;          // directions the stick snaps to (8: axes and diagonals); below 2: any direction

    // How far past a sector's edge (degrees) the thumb must go before the stick leaves that sector, so a
    // thumb resting on an edge does not flicker between two directions.
    static constexpr float kSectorHoldDegrees = 4.0f;

    static void describe(ComponentSchema<Joystick>& schema);
    DS_COMPONENT_NAME(Joystick)
    bool takesPointers() const override { return true; }
    void onAttach() override;
    void onDetach() override;

    // Steering axes, -1..1 each, together within the unit circle; 0, 0 while not held.
    float horizontal() const { return input_.x; }
    float vertical() const { return input_.y; }
    glm::vec2 direction() const { return input_; }
    bool held() const { return held_; }
    int heldPointer() const { return pointerId_; }
    // The sector the output points along (0 along +x, counting anticlockwise), -1 while centred or unsnapped.
    int sector() const { return sector_; }

    // A pointer whose offset is read as it is, never snapped: the scripts' stand-in thumb, which sets the
    // axes exactly. -1 (or any id no pointer uses) for none.
    void setUnsnappedPointer(int pointerId) { unsnappedPointer_ = pointerId; }

    // UiSystem use: a pointer pressed on the stick, moved while holding it, or let go.
    void press(int pointerId, glm::vec2 screenPoint);
    void drag(glm::vec2 screenPoint);
    void release();

    // The output for a thumb at `in` (within the unit circle) given the sector held before (-1: none):
    // the snapped axes and the sector they point along.
    static glm::vec2 snap(glm::vec2 in, int sectors, int& sector);

  private:
    void moveHandle();

    glm::vec2 input_{0.0f};
    int sector_ = -1;
    int unsnappedPointer_ = -1000000;
    bool held_ = false;
    int pointerId_ = 0;
};
} // namespace deepshaft
