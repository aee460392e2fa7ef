// Turns a window's mouse, touch and keyboard input into the game's pointer changes, for every window the
// game runs in (the SDL window, the browser page). It takes the fields of the events as plain values (the
// mains unpack their events), so the mapping uses no window library and is tested without a window.
//   - The mouse is pointer -1; positions come in window units from the top left and go out as drawable
//     pixels from the lower left.
//   - Touch fingers become pointers 0 and up: each new finger takes the smallest id not held, so ids
//     follow the order the fingers went down, and several fingers work at once.
//   - On desktop, WASD or the arrows hold the on-screen stick with a pointer of its own pressed on the
//     joystick and pushed toward the keys' direction; keys tap controls by name.
#pragma once
#include "platform/core/PointerInput.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace deepshaft
{
class Scene;

// Pointer ids of the keyboard's stand-ins. They sit among the touch ids, far above real fingers, so
// the mouse stays free for turning the camera while the keys hold the stick.
constexpr int kKeyboardStickPointer = 1000;
constexpr int kKeyTapPointer = 1001;

enum class StickKey
{
    Left,
    Right,
    Up,
    Down
};

// Keys that press a control rather than hold the stick.
enum class ControlKey
{
    Jump,          // taps "JumpButton"
    PauseOrResume, // taps "PauseButton" during play, "ResumeButton" on the pause panel
};

class WindowInputMapper
{
  public:
    // The window's size in window units and its drawable size in pixels (they differ on high-DPI screens).
    void setWindow(glm::vec2 windowSize, glm::vec2 drawableSize);

    // --- Mouse (window units, origin top left)
    PointerInput mouseButton(bool down, glm::vec2 windowPoint) const;
    PointerInput mouseMotion(glm::vec2 windowPoint) const;

    // --- Touch (a finger's position: 0..1 across the window from the top left)
    PointerInput fingerDown(std::int64_t device, std::int64_t finger, glm::vec2 normalized);
    // False when the finger is not one that went down (its press came before the window had focus).
    bool fingerMotion(std::int64_t device, std::int64_t finger, glm::vec2 normalized, PointerInput& out) const;
    bool fingerUp(std::int64_t device, std::int64_t finger, glm::vec2 normalized, PointerInput& out);
    int fingersDown() const { return static_cast<int>(fingers_.size()); }

    // --- Keyboard
    void setStickKey(StickKey key, bool held);
    // Lets go of every stick key (the window lost focus, so their releases may never arrive).
    void releaseStickKeys();
    // The stick direction the held keys ask for: each axis -1, 0 or 1, diagonals of length 1.
    glm::vec2 keyboardAxes() const;
    // Appends the pointer changes that bring the keyboard's stick pointer to the keys' direction on the
    // scene's "Joystick": pressed at its centre, then moved; lifted when no key is held or it is hidden.
    void updateKeyboardStick(Scene& scene, std::vector<PointerInput>& out);
    // Appends a press and release at the centre of the widget object `name`; false when it is not shown.
    static bool tapWidget(Scene& scene, const std::string& name, std::vector<PointerInput>& out);
    // Appends the taps of a fresh press of a control key.
    static void pressControlKey(Scene& scene, ControlKey key, std::vector<PointerInput>& out);
    // The window or page lost the player: the stick lets go (its keys' releases may go elsewhere) and a
    // run pauses, as a tap on its pause control would.
    void loseFocus(Scene& scene, std::vector<PointerInput>& out);

    // Drawable pixels, origin lower left, of a point in window units from the top left.
    glm::vec2 toScreen(glm::vec2 windowPoint) const;

  private:
    glm::vec2 fromNormalized(glm::vec2 normalized) const;
    int idOf(std::int64_t device, std::int64_t finger) const; // -1 when not down

    glm::vec2 windowSize_{1280.0f, 720.0f};
    glm::vec2 drawableSize_{1280.0f, 720.0f};
    struct Finger
    {
        std::int64_t device;
        std::int64_t finger;
        int id;
    };
    std::vector<Finger> fingers_; // the fingers down, in the order they went down
    bool keys_[4] = {false, false, false, false};
    bool stickDown_ = false;
    glm::vec2 stickAt_{0.0f};
};
} // namespace deepshaft
