// The page's touch, mouse, keyboard and visibility events, gathered between frames as plain values.
// Touches keep the browser's own identifier for each finger, so several fingers at once stay apart;
// positions are CSS pixels from the canvas's top left. The game maps them into its pointer input
// once a frame, as the desktop does with SDL's events.
#pragma once
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace deepshaft
{
struct BrowserEvent
{
    enum class Kind
    {
        TouchDown,
        TouchMove,
        TouchUp, // also a cancelled touch: the finger is gone either way
        MouseDown,
        MouseMove,
        MouseUp,
        KeyDown,
        KeyUp,
        PageHidden,
        PageShown,
    };
    Kind kind = Kind::MouseMove;
    long finger = 0;     // touches: the browser's identifier of the finger
    glm::vec2 at{0.0f};  // touches and mouse: CSS pixels from the canvas's top left
    std::string key;     // keys: the physical key's code ("KeyW", "ArrowLeft", "Space", "Escape")
    bool repeat = false; // keys: an automatic repeat of a held key
};

class BrowserInput
{
  public:
    // Starts listening on the canvas (touch, mouse), the window (keys) and the document (visibility).
    BrowserInput();
    ~BrowserInput();
    BrowserInput(const BrowserInput&) = delete;
    BrowserInput& operator=(const BrowserInput&) = delete;

    // The events since the last call, in the order they happened.
    std::vector<BrowserEvent> take();
    void push(BrowserEvent event) { events_.push_back(std::move(event)); }

  private:
    std::vector<BrowserEvent> events_;
};

// Whether the game uses this key (the page keeps the others: reload, zoom, developer tools...).
bool isGameKey(const std::string& code);
} // namespace deepshaft
