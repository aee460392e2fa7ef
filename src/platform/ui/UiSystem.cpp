#include "platform/ui/UiSystem.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Binding.h"
#include "platform/core/ObjectNode.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Portrait.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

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

bool shown(const ObjectNode* node)
{
    return node != nullptr && !node->destroyed && node->activeInHierarchy();
}

// An object that takes pointer events: it stops the search up the hierarchy from the widget hit.
bool takesPointers(const ObjectNode* node)
{
    for (const auto& c : node->components)
    {
        const Component* part = c.get();
        if (!part->enabled())
            continue;
        if (dynamic_cast<const Button*>(part) != nullptr || dynamic_cast<const Joystick*>(part) != nullptr ||
            dynamic_cast<const EventTrigger*>(part) != nullptr || dynamic_cast<const Behaviour*>(part) != nullptr)
            return true;
    }
    return false;
}

template <class T> void removeFrom(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T> void addTo(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}
} // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {}

// --- Frame steps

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

void UiSystem::afterFrame()
{
    releaseHiddenJoysticks();
    const float realSeconds = scene_.time().realDelta();
    const std::vector<Button*> buttons = buttons_;
    for (Button* button : buttons)
    {
        if (!shown(button->boundNode()))
        {
            button->hide();
            continue;
        }
        button->showState(buttonState(*button), realSeconds);
    }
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
            invokeBindings(button->onClick);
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

    for (Component* part : parts)
    {
        // Hidden or destroyed objects take no events, also when a handler hid this one just now. The one
        // exception is the leave of a widget hidden under the pointer: the pointer is no longer over it, and
        // its handlers (a tooltip trigger) must hear so.
        if (node->destroyed || (!shown(node) && kind != EventKind::Leave))
            return;
        if (!part->enabled())
            continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(part))
        {
            if (!behaviour->created)
                continue;
            switch (kind)
            {
            case EventKind::Down:
                behaviour->onPointerDown(event);
                break;
            case EventKind::Up:
                behaviour->onPointerUp(event);
                break;
            case EventKind::Enter:
                behaviour->onPointerEnter(event);
                break;
            case EventKind::Leave:
                behaviour->onPointerLeave(event);
                break;
            }
        }
        else if (auto* trigger = dynamic_cast<EventTrigger*>(part))
        {
            switch (kind)
            {
            case EventKind::Down:
                invokeBindings(trigger->onPointerDown);
                break;
            case EventKind::Up:
                invokeBindings(trigger->onPointerUp);
                break;
            case EventKind::Enter:
                invokeBindings(trigger->onPointerEnter);
                break;
            case EventKind::Leave:
                invokeBindings(trigger->onPointerLeave);
                break;
            }
        }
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
        if (!fingerOnIt || !stick->enabled() || !shown(stick->boundNode()))
            stick->release();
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
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        const Widget* widget = *it;
        if (!widget->raycastTarget || !widget->enabled() || !shown(widget->boundNode()))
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

void UiSystem::collectDrawList(std::vector<UiDrawItem>& items) const
{
    const float scale = scaleFactor();
    for (const Widget* widget : widgetsInDrawOrder())
    {
        const ObjectNode* node = widget->boundNode();
        if (!widget->enabled() || !shown(node))
            continue;
        const UiRect rect = widget->screenRect();
        // The object's shapes and labels in component order: a button's face, then its caption.
        for (const auto& c : node->components)
        {
            if (!c->enabled())
                continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get()))
            {
                UiDrawItem item;
                item.kind = image->drawKind();
                item.min = rect.min;
                item.max = rect.max;
                item.color = image->drawColor();
                if (item.color.a > 0.0f)
                    items.push_back(std::move(item));
            }
            else if (const auto* portrait = dynamic_cast<const Portrait*>(c.get()))
            {
                if (!portrait->model.alive())
                    continue;
                UiDrawItem item;
                item.kind = UiItemKind::Portrait;
                item.min = rect.min;
                item.max = rect.max;
                item.color = portrait->silhouette ? portrait->silhouetteColor : glm::vec4(1.0f);
                item.model = portrait->model;
                item.silhouette = portrait->silhouette;
                item.yaw = portrait->yaw;
                items.push_back(std::move(item));
            }
            else if (const auto* label = dynamic_cast<const Text*>(c.get()))
            {
                if (label->text.empty() || label->color.a <= 0.0f)
                    continue;
                UiDrawItem item;
                item.kind = UiItemKind::Text;
                item.min = rect.min;
                item.max = rect.max;
                item.color = label->color;
                item.text = label->text;
                item.fontSize = label->fontSize * scale;
                item.alignment = std::clamp(label->alignment, -1, 1);
                items.push_back(std::move(item));
            }
        }
    }
}

const std::vector<Widget*>& UiSystem::widgetsInDrawOrder() const
{
    if (drawOrderValid_ && drawOrderVersion_ == scene_.hierarchyVersion())
        return drawOrder_;
    // Each widget's place in the hierarchy as the sibling indices from its root down; sorting these
    // gives depth-first order with parents before children and earlier siblings first.
    struct Placed
    {
        std::vector<std::size_t> path;
        Widget* widget;
    };
    std::vector<Placed> placed;
    placed.reserve(widgets_.size());
    for (Widget* widget : widgets_)
    {
        const ObjectNode* node = widget->boundNode();
        if (node == nullptr || node->destroyed)
            continue;
        Placed p{{}, widget};
        for (const ObjectNode* n = node; n != nullptr; n = n->parent)
        {
            const std::vector<ObjectNode*>& siblings = n->parent != nullptr ? n->parent->children : scene_.rootNodes();
            const auto at = std::find(siblings.begin(), siblings.end(), n);
            p.path.push_back(static_cast<std::size_t>(at - siblings.begin()));
        }
        std::reverse(p.path.begin(), p.path.end());
        placed.push_back(std::move(p));
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.path < b.path; });
    drawOrder_.clear();
    for (const Placed& p : placed)
        drawOrder_.push_back(p.widget);
    drawOrderVersion_ = scene_.hierarchyVersion();
    drawOrderValid_ = true;
    return drawOrder_;
}

ButtonState UiSystem::buttonState(const Button& button) const
{
    if (!button.isInteractable())
        return ButtonState::Disabled;
    const SceneObject own = button.object();
    for (const auto& [id, track] : pointers_)
        if (track.down && track.pressed && track.pressed == own)
            return ButtonState::Pressed;
    if (selected_ && selected_ == own)
        return ButtonState::Selected;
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

void UiSystem::removeJoystick(Joystick* joystick)
{
    removeFrom(joysticks_, joystick);
}
} // namespace deepshaft
