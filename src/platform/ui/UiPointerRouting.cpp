// Pointer routing of the user interface: this frame's pointer changes update the input state and go to
// widgets as presses, releases, clicks, enters and leaves (the rules are in UiSystem.h).
#include "platform/core/Behaviour.h"
#include "platform/core/Binding.h"
#include "platform/core/ObjectNode.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiShown.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <memory>

namespace deepshaft
{
namespace
{
bool contains(const std::vector<SceneObject>& list, const SceneObject& object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

// An object that takes pointer events: it stops the search up the hierarchy from the widget hit.
bool takesPointers(const ObjectNode* node)
{
    for (const auto& c : node->components)
        if (c->enabled() && c->takesPointers())
            return true;
    return false;
}
} // namespace

void UiSystem::processPointers(const std::vector<PointerInput>& pointers)
{
    bool mouseSeen = false;
    for (const PointerInput& input : pointers)
    {
        updateInputState(input);
        const bool isMouse = input.pointerId < 0;
        mouseSeen = mouseSeen || isMouse;
        PointerTrack& track = pointers_[input.pointerId];
        const PointerEvent event{input.pointerId, input.position};
        switch (input.phase)
        {
        case PointerPhase::Down:
            // A press without the release of the one before: finish that one first.
            if (track.down)
                pointerUp(track, event, isMouse);
            hover(track, event, chainUnder(event.position));
            pointerDown(track, event);
            break;
        case PointerPhase::Move:
            pointerMove(track, event, isMouse);
            break;
        case PointerPhase::Up:
            if (track.down)
                pointerUp(track, event, isMouse);
            else if (isMouse)
                hover(track, event, chainUnder(event.position));
            break;
        }
        // A lifted finger is gone: its id may come back as a new finger.
        if (!isMouse && !pointers_[input.pointerId].down)
            pointers_.erase(input.pointerId);
    }

    // A still mouse over a changing screen: widgets shown, hidden or moved under it this frame.
    if (!mouseSeen)
        if (auto it = pointers_.find(kMousePointerId); it != pointers_.end())
        {
            const PointerEvent event{kMousePointerId, scene_.input().mousePosition};
            hover(it->second, event, chainUnder(event.position));
        }
    releaseHiddenJoysticks();
}

void UiSystem::updateInputState(const PointerInput& input)
{
    InputState& state = scene_.input();
    if (input.pointerId < 0)
    {
        state.mousePosition = input.position;
        if (input.phase == PointerPhase::Down)
            state.mouseDown = true;
        else if (input.phase == PointerPhase::Up)
            state.mouseDown = false;
        return;
    }
    // The touch list keeps the order in which the fingers went down.
    auto it = std::find_if(state.touches.begin(), state.touches.end(),
                           [&](const Touch& t) { return t.id == input.pointerId; });
    switch (input.phase)
    {
    case PointerPhase::Down:
        if (it == state.touches.end())
            state.touches.push_back({input.pointerId, input.position});
        else
            it->position = input.position;
        break;
    case PointerPhase::Move:
        if (it != state.touches.end())
            it->position = input.position;
        break;
    case PointerPhase::Up:
        if (it != state.touches.end())
            state.touches.erase(it);
        break;
    }
}

void UiSystem::pointerDown(PointerTrack& track, const PointerEvent& event)
{
    // Hit again rather than reuse the hover chain: enter handlers may have changed the screen.
    const SceneObject receiver = receiverFrom(hitTest(event.position));
    track.down = true;
    track.pressed = receiver;

    // The press selects an interactable button; a press anywhere else clears the selection.
    const Button* button = receiver ? receiver.component<Button>() : nullptr;
    selected_ = button != nullptr && button->isInteractable() ? receiver : SceneObject();
    if (!receiver)
        return;

    if (Joystick* stick = receiver.component<Joystick>(); stick != nullptr && stick->enabled())
        stick->press(event.pointerId, event.position);
    deliver(receiver, EventKind::Down, event);
}

void UiSystem::pointerMove(PointerTrack& track, const PointerEvent& event, bool isMouse)
{
    // A captured stick follows its finger wherever it goes.
    if (track.down && track.pressed)
        if (Joystick* stick = track.pressed.component<Joystick>();
            stick != nullptr && stick->held() && stick->heldPointer() == event.pointerId)
            stick->drag(event.position);
    if (isMouse || track.down)
        hover(track, event, chainUnder(event.position));
}

void UiSystem::pointerUp(PointerTrack& track, const PointerEvent& event, bool isMouse)
{
    const SceneObject receiver = track.pressed;
    track.down = false;
    track.pressed = SceneObject();

    if (receiver)
    {
        // 1. Whether the release is still over the pressed object, judged before any handler runs.
        const bool stillOver = receiverFrom(hitTest(event.position)) == receiver;

        // 2. The stick lets go and centres.
        if (Joystick* stick = receiver.component<Joystick>();
            stick != nullptr && stick->held() && stick->heldPointer() == event.pointerId)
            stick->release();

        // 3. The release goes to the object that took the press.
        deliver(receiver, EventKind::Up, event);

        // 4. A click: pressed and released on the same button, which can still be pressed.
        const Button* button = receiver.component<Button>();
        if (stillOver && button != nullptr && button->isInteractable() && receiver.activeInHierarchy())
            invokeBindings(button->onClick, callObserver_);
    }

    // A lifted finger is over nothing; the mouse stays where it is.
    if (isMouse)
        hover(track, event, chainUnder(event.position));
    else
        hover(track, event, {});
}

void UiSystem::hover(PointerTrack& track, const PointerEvent& event, std::vector<SceneObject> chain)
{
    const std::vector<SceneObject> old = std::move(track.hovered);
    track.hovered = std::move(chain);
    const std::vector<SceneObject> now = track.hovered;
    // Leaves first, then enters, each from the deepest object up.
    for (const SceneObject& o : old)
        if (o && !contains(now, o))
            deliver(o, EventKind::Leave, event);
    for (const SceneObject& o : now)
        if (o && !contains(old, o))
            deliver(o, EventKind::Enter, event);
}

std::vector<SceneObject> UiSystem::chainUnder(glm::vec2 screenPoint) const
{
    std::vector<SceneObject> chain;
    const SceneObject hit = hitTest(screenPoint);
    for (ObjectNode* n = hit.node(); n != nullptr; n = n->parent)
        chain.emplace_back(n->shared_from_this());
    return chain;
}

SceneObject UiSystem::receiverFrom(SceneObject hit) const
{
    for (ObjectNode* n = hit.node(); n != nullptr; n = n->parent)
        if (takesPointers(n))
            return SceneObject(n->shared_from_this());
    return SceneObject();
}

void UiSystem::deliver(const SceneObject& target, EventKind kind, const PointerEvent& event)
{
    ObjectNode* node = target.node();
    if (node == nullptr)
        return;
    // Handlers may destroy the object or add components to it: hold the node and walk a copy of the list.
    const std::shared_ptr<ObjectNode> keep = node->shared_from_this();
    std::vector<Component*> parts;
    parts.reserve(node->components.size());
    for (const auto& c : node->components)
        parts.push_back(c.get());

    // Each kind's handler on a behaviour and its bindings on an event trigger, in the order of the kinds.
    struct Route
    {
        void (Behaviour::*handler)(const PointerEvent&);
        std::vector<Binding> EventTrigger::*bindings;
    };
    static constexpr Route kRoutes[] = {
        {&Behaviour::onPointerDown, &EventTrigger::onPointerDown},
        {&Behaviour::onPointerUp, &EventTrigger::onPointerUp},
        {&Behaviour::onPointerEnter, &EventTrigger::onPointerEnter},
        {&Behaviour::onPointerLeave, &EventTrigger::onPointerLeave},
    };
    const Route& route = kRoutes[static_cast<std::size_t>(kind)];

    for (Component* part : parts)
    {
        // Hidden or destroyed objects take no events, also when a handler hid this one just now. The one
        // exception is the leave of a widget hidden under the pointer: the pointer is no longer over it, and
        // its handlers (a tooltip trigger) must hear so.
        if (node->destroyed || (!uiShown(node) && kind != EventKind::Leave))
            return;
        if (!part->enabled())
            continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(part))
        {
            if (behaviour->created)
                (behaviour->*route.handler)(event);
        }
        else if (auto* trigger = dynamic_cast<EventTrigger*>(part))
            invokeBindings(trigger->*route.bindings, callObserver_);
    }
}

void UiSystem::releaseHiddenJoysticks()
{
    // A stick that is hidden, switched off or has lost its finger gives no input.
    for (Joystick* stick : joysticks_)
    {
        if (!stick->held())
            continue;
        const auto it = pointers_.find(stick->heldPointer());
        const bool fingerOnIt =
            it != pointers_.end() && it->second.down && it->second.pressed.node() == stick->boundNode();
        if (!fingerOnIt || !stick->enabled() || !uiShown(stick->boundNode()))
            stick->release();
    }
}
} // namespace deepshaft
