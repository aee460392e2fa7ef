// The user interface's frame step after the behaviours (button colour fades), its queries and the
// registration of its components. Pointer routing is in UiPointerRouting.cpp, the draw list in UiDrawList.cpp.
#include "platform/ui/UiSystem.h"

#include "platform/core/ObjectNode.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiShown.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace deepshaft
{
namespace
{
bool contains(const std::vector<SceneObject>& list, const SceneObject& object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

// Keeps the order of the remaining entries; an item that is not in the list changes nothing.
template <class T> void removeFrom(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Ignores an item already listed, so registering a button twice does not fade it twice in one
// frame.
template <class T> void addTo(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}
} // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {}

// --- Frame steps

void UiSystem::afterFrame()
{
    // Pointers were routed at the start of the frame; a stick hidden or disabled since then has to
    // let go here.
    releaseHiddenJoysticks();
    const float realSeconds = scene_.time().realDelta();
    // The loop walks a copy, so a change to buttons_ during it cannot invalidate the iteration.
    const std::vector<Button*> buttons = buttons_;
    for (Button* button : buttons)
    {
        if (!uiShown(button->boundNode()))
        {
            button->hide();
            continue;
        }
        button->showState(buttonState(*button), realSeconds);
    }
}

// --- Queries

float UiSystem::canvasScale(glm::vec2 screenSize)
{
    return CanvasScaler{}.scaleFactor(screenSize);
}

UiRect UiSystem::canvasLayoutRect(glm::vec2 screenSize)
{
    return {glm::vec2(0.0f), CanvasScaler{}.canvasSize(screenSize)};
}

float UiSystem::scaleFactor() const
{
    return canvasScale(scene_.input().screenSize);
}

SceneObject UiSystem::hitTest(glm::vec2 screenPoint) const
{
    const std::vector<Widget*>& order = widgetsInDrawOrder();
    // Walks backwards because the widget drawn last lies on top; the first match wins.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        const Widget* widget = *it;
        if (!widget->raycastTarget || !widget->enabled() || !uiShown(widget->boundNode()))
            continue;
        if (widget->screenRect().contains(screenPoint))
            return widget->object();
    }
    return SceneObject();
}

glm::vec2 UiSystem::screenCenterOf(SceneObject widgetObject) const
{
    const Widget* widget = Widget::on(widgetObject.node());
    if (widget == nullptr)
        return {-1.0f, -1.0f};
    return widget->screenRect().center();
}

// The order of the tests is the priority. A button just clicked with the mouse still over it is
// both selected and hovered, and reports Selected.
ButtonState UiSystem::buttonState(const Button& button) const
{
    if (!button.isInteractable())
        return ButtonState::Disabled;
    const SceneObject own = button.object();
    // The pressed object stays set until release, so a button keeps this state while the pointer
    // is dragged off it.
    for (const auto& [id, track] : pointers_)
        if (track.down && track.pressed && track.pressed == own)
            return ButtonState::Pressed;
    if (selected_ && selected_ == own)
        return ButtonState::Selected;
    // The hovered chain includes ancestors, so a pointer over a button's caption child highlights
    // the button too.
    for (const auto& [id, track] : pointers_)
        if (contains(track.hovered, own))
            return ButtonState::Highlighted;
    return ButtonState::Normal;
}

// --- Component registration

void UiSystem::addWidget(Widget* widget)
{
    drawOrderValid_ = false;
    addTo(widgets_, widget);
}

void UiSystem::removeWidget(Widget* widget)
{
    // The cached draw order holds raw pointers, so it must not be used again once a widget has
    // left.
    drawOrderValid_ = false;
    removeFrom(widgets_, widget);
}

void UiSystem::addButton(Button* button)
{
    addTo(buttons_, button);
}

void UiSystem::removeButton(Button* button)
{
    removeFrom(buttons_, button);
}

void UiSystem::addJoystick(Joystick* joystick)
{
    addTo(joysticks_, joystick);
}

// releaseHiddenJoysticks dereferences every listed stick, so a joystick has to be removed here
// before it is destroyed.
void UiSystem::removeJoystick(Joystick* joystick)
{
    removeFrom(joysticks_, joystick);
}
} // namespace deepshaft
