// Pointer input made from names and axes, for scripts and tests: a tap on a widget, a held joystick,
// a drag on the touch-look field. Every pointer goes through the normal routing, so a control is pressed
// only if it could be pressed on screen.
#pragma once
#include <glm/glm.hpp>

#include <set>
#include <string>

namespace deepshaft
{
class GameRuntime;

// Pointer ids the scripts use: the joystick thumb, the touch-look finger, and taps with the mouse.
constexpr int kMousePointer = -1;
constexpr int kStickPointer = 0;
constexpr int kLookPointer = 1;

class ScriptedInput
{
  public:
    explicit ScriptedInput(GameRuntime& runtime) : runtime_(runtime) {}

    // Queues a pointer down and up at the centre of the widget object; false when there is no such widget.
    bool tap(const std::string& name);
    // Holds the thumb on the joystick at exactly these axes, never snapped (0, 0 lifts it); false when the
    // scene has no "Joystick".
    bool stick(float h, float v);
    // Holds a thumb on the joystick at these axes as a finger on the glass would: the stick snaps it to its
    // sectors as it snaps any thumb (0, 0 lifts it); false when the scene has no "Joystick".
    bool thumb(float h, float v);
    // Finger `id` goes down at a window pixel from the top left, or moves there when it is down already;
    // it plays a finger on the glass, so the stick snaps it as it would a thumb.
    void touch(int id, glm::vec2 windowPixel);
    // Lifts finger `id`; false when it is not down.
    bool untouch(int id);
    // Presses on the touch-look field ("TouchField"), runs a frame, moves by (dx, dy) pixels and runs a
    // frame, then lifts; false when the scene has none.
    bool drag(float dx, float dy, float frameSeconds);

  private:
    glm::vec2 toScreen(glm::vec2 windowPixel) const;
    bool holdStick(float h, float v, bool snapped);

    GameRuntime& runtime_;
    std::set<int> fingers_; // the fingers `touch` put down and `untouch` has not lifted
};
} // namespace deepshaft
