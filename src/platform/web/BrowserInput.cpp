/*
 * Turns Emscripten's HTML5 callbacks into BrowserEvent values and queues them for the frame code
 * to collect. The constructor registers the callbacks with the object's own address as user data,
 * so each can push into this queue. A callback's return value tells the browser whether to
 * suppress its default action. take() hands over the whole queue and leaves it empty, so an event
 * is delivered once.
 */
#include "platform/web/BrowserInput.h"

#include <cstring>
#include <emscripten/html5.h>

namespace deepshaft
{
namespace
{
constexpr const char* kCanvas = "#canvas";

BrowserInput* self(void* userData)
{
    return static_cast<BrowserInput*>(userData);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* userData)
{
    BrowserEvent::Kind kind = BrowserEvent::Kind::TouchMove;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
        kind = BrowserEvent::Kind::TouchDown;
    else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
        kind = BrowserEvent::Kind::TouchUp;
    // Only the fingers this event is about; the others are listed too but did not change.
    for (int i = 0; i < event->numTouches; ++i)
    {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged)
            continue;
        BrowserEvent e;
        e.kind = kind;
        e.finger = t.identifier;
        e.at = {static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
        self(userData)->push(e);
    }
    // Handled: the browser neither scrolls, zooms nor makes mouse events out of the touch.
    return EM_TRUE;
}

// Moves are tested first because they count whatever the button; a press or release of another
// button (the right one is 2) is left to the browser.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* userData)
{
    BrowserEvent e;
    e.at = {static_cast<float>(event->targetX), static_cast<float>(event->targetY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        e.kind = BrowserEvent::Kind::MouseMove;
    else if (event->button != 0)
        return EM_FALSE; // only the main button plays
    else
        e.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? BrowserEvent::Kind::MouseDown : BrowserEvent::Kind::MouseUp;
    self(userData)->push(e);
    return EM_TRUE;
}

// The lowest bit of `buttons` is the main button, so leaving with only the right one held (buttons
// 2) queues nothing.
EM_BOOL onMouseLeave(int /*type*/, const EmscriptenMouseEvent* event, void* userData)
{
    // A drag that leaves the page never sees its release: let go at the edge.
    if ((event->buttons & 1) == 0)
        return EM_FALSE;
    BrowserEvent e;
    e.kind = BrowserEvent::Kind::MouseUp;
    e.at = {static_cast<float>(event->targetX), static_cast<float>(event->targetY)};
    self(userData)->push(e);
    return EM_FALSE;
}

// Other keys return EM_FALSE before anything is queued and keep their browser action; game keys
// return EM_TRUE, which stops the arrows and Space from scrolling the page.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* userData)
{
    if (!isGameKey(event->code))
        return EM_FALSE;
    BrowserEvent e;
    e.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? BrowserEvent::Kind::KeyDown : BrowserEvent::Kind::KeyUp;
    e.key = event->code;
    e.repeat = event->repeat != 0;
    self(userData)->push(e);
    return EM_TRUE;
}

EM_BOOL onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* userData)
{
    BrowserEvent e;
    e.kind = event->hidden ? BrowserEvent::Kind::PageHidden : BrowserEvent::Kind::PageShown;
    self(userData)->push(e);
    return EM_FALSE;
}
} // namespace

// Compares whole codes, case included: "KeyW" matches, "w" does not. Codes name key positions, so
// the set stays in place on other keyboard layouts.
bool isGameKey(const std::string& code)
{
    static const char* const kKeys[] = {"KeyW",      "KeyA",      "KeyS",       "KeyD",  "ArrowUp",
                                        "ArrowDown", "ArrowLeft", "ArrowRight", "Space", "Escape"};
    for (const char* k : kKeys)
        if (code == k)
            return true;
    return false;
}

BrowserInput::BrowserInput()
{
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, onMouseLeave);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
}

BrowserInput::~BrowserInput()
{
    // Removes every callback registered through Emscripten's HTML5 API, including those set up
    // outside this class, so none can reach this object through its stored pointer.
    emscripten_html5_remove_all_event_listeners();
}

std::vector<BrowserEvent> BrowserInput::take()
{
    std::vector<BrowserEvent> out;
    // Swapping with an empty vector moves the batch out without copying and resets the queue in
    // one step.
    out.swap(events_);
    return out;
}
} // namespace deepshaft
