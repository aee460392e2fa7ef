// Turns a window's mouse, touch and keyboard input into the game's pointer changes, for every window the
// game runs in (the SDL window, the browser page). It takes the fields of the events as plain values (the
// mains unpack their events), so the mapping uses no window library and is tested without a window.
//   - The mouse is pointer -1; positions come in window units from the top left and go out as drawable
//     pixels from the lower left.
//   - Touch fingers become pointers 0 and up: each new finger takes the smallest id not held, so ids
//     follow the order the fingers went down, and several fingers work at once.
//   - On desktop, WASD or the arrows steer through the player's input, beside the on-screen stick; Space
//     and Escape are commands to the player and the game, never taps on widgets.
#pragma once
#include "platform/core/PointerInput.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace deepshaft
{
enum class StickKey
{
    Left,
    Right,
    Up,
    Down
};

// Keys that give a command rather than steer.
enum class ControlKey
{
    Jump,          // jumps while the jump control shows
    PauseOrResume, // pauses while the pause control shows, resumes a paused run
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
    // Before each frame: the held keys' direction becomes the player's key axes.
    void steerByKeys() const;
    // A fresh press of a control key.
    static void pressControlKey(ControlKey key);
    // The window or page lost the player: the keys let go (their releases may go elsewhere) and a run
    // pauses, as its pause control would.
    void loseFocus();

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
};
} // namespace deepshaft
