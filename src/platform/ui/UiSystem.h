// The screen-space user interface of a scene: canvas scaling, the widgets in draw order, and the
// routing of pointers to them (down, up, click, enter, leave), plus the per-frame colour fades.
//
// Routing. A pointer going down hits the topmost widget under it (draw order: hierarchy order depth
// first, children over their parent, later siblings over earlier ones; only widgets active in the
// hierarchy that are raycast targets). The press goes to the first object, from the hit one up through
// its ancestors, that takes pointer events: one with a button, joystick, event trigger or behaviour.
// That object gets the release too, wherever the pointer is then, and a button on it is clicked when the
// release is still over it. Enter and leave follow the chain of objects under each pointer: the mouse
// always, a touch from its press to its release.
//
// Sections: frame steps | queries | component registration. The class lives in three files: UiSystem.cpp
// (frame steps after the behaviours, queries, registration), UiPointerRouting.cpp, UiDrawList.cpp.
#pragma once
#include "platform/core/Binding.h"
#include "platform/core/PointerInput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/ui/UiDrawable.h"
#include "platform/ui/UiRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace deepshaft
{
class Button;
class Joystick;
class Scene;
class Widget;
enum class ButtonState;

class UiSystem final : public SceneSystem
{
  public:
    explicit UiSystem(Scene& scene);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // --- Frame steps
    // At the start of a frame: this frame's pointer changes update the input state (touch list, mouse)
    // and are routed to widgets, in the order given.
    void processPointers(const std::vector<PointerInput>& pointers);
    // After the after-frame steps: button colour fades by the frame's real time.
    void afterFrame();
    // Told of every control's call into the game as the interface makes it (a recorder keeps them).
    void setCallObserver(BindingObserver observer) { callObserver_ = std::move(observer); }

    // --- Queries
    // Screen pixels per reference pixel: width and height followed half each, on a log scale.
    static float canvasScale(glm::vec2 screenSize);
    // The canvas in reference pixels: the whole screen.
    static UiRect canvasLayoutRect(glm::vec2 screenSize);
    float scaleFactor() const;
    // The topmost pointer-receiving widget's object under a screen point (origin lower left), or none.
    SceneObject hitTest(glm::vec2 screenPoint) const;
    // Centre of an object's widget in screen pixels; (-1, -1), off screen, for an object without one.
    glm::vec2 screenCenterOf(SceneObject widgetObject) const;
    // The shapes and texts of every shown widget, in draw order.
    // Appends them to `items` as the renderer draws them (pixels from the top left of a screen `screenHeight`
    // high), and the models of portrait items to `portraits`.
    void collectDrawList(float screenHeight, std::vector<UiItem>& items,
                         std::vector<UiPortraitRequest>& portraits) const;
    // The widgets in draw order (shown or not). Kept until the hierarchy or the set of widgets changes.
    const std::vector<Widget*>& widgetsInDrawOrder() const;
    ButtonState buttonState(const Button& button) const;

    // --- Component registration
    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    void addButton(Button* button);
    void removeButton(Button* button);
    void addJoystick(Joystick* joystick);
    void removeJoystick(Joystick* joystick);

  private:
    BindingObserver callObserver_;
    enum class EventKind
    {
        Down,
        Up,
        Enter,
        Leave
    };
    struct PointerTrack
    {
        bool down = false;
        SceneObject pressed;              // took the press; gets the release
        std::vector<SceneObject> hovered; // under the pointer: the hit object, then its ancestors
    };

    void updateInputState(const PointerInput& input);
    void pointerDown(PointerTrack& track, const PointerEvent& event);
    void pointerMove(PointerTrack& track, const PointerEvent& event, bool isMouse);
    void pointerUp(PointerTrack& track, const PointerEvent& event, bool isMouse);
    void hover(PointerTrack& track, const PointerEvent& event, std::vector<SceneObject> chain);
    std::vector<SceneObject> chainUnder(glm::vec2 screenPoint) const;
    SceneObject receiverFrom(SceneObject hit) const;
    void deliver(const SceneObject& target, EventKind kind, const PointerEvent& event);
    void releaseHiddenJoysticks();

    Scene& scene_;
    std::vector<Widget*> widgets_;
    mutable std::vector<Widget*> drawOrder_;
    mutable std::uint64_t drawOrderVersion_ = 0; // the scene's hierarchy version drawOrder_ was sorted at
    mutable bool drawOrderValid_ = false;
    std::vector<Button*> buttons_;
    std::vector<Joystick*> joysticks_;
    std::map<int, PointerTrack> pointers_; // by pointer id
    SceneObject selected_;                 // the button pressed last, until a press elsewhere
};
} // namespace deepshaft
