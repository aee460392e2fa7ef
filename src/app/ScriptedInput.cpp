#include "app/ScriptedInput.h"

#include "platform/ui/Joystick.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include "app/GameRuntime.h"

#include <algorithm>

namespace deepshaft
{
namespace
{
bool pointerDown(const Scene& scene, int id)
{
    const auto& touches = scene.input().touches;
    return std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
}
} // namespace

bool ScriptedInput::tap(const std::string& name)
{
    Scene& scene = runtime_.scene();
    SceneObject target = scene.find(name);
    if (target.component<Widget>() == nullptr)
        return false;
    const glm::vec2 at = scene.system<UiSystem>().screenCenterOf(target);
    // Press and release share one point, and the mouse id differs from both finger ids, so a tap
    // can be made while the thumb holds the stick.
    runtime_.queuePointer({PointerPhase::Down, kMousePointer, at});
    runtime_.queuePointer({PointerPhase::Up, kMousePointer, at});
    return true;
}

bool ScriptedInput::stick(float h, float v)
{
    // The scripts' thumb sets the axes as written, so scripted checks of the rules read what they asked for.
    return holdStick(h, v, false);
}

bool ScriptedInput::thumb(float h, float v)
{
    return holdStick(h, v, true);
}

bool ScriptedInput::holdStick(float h, float v, bool snapped)
{
    Scene& scene = runtime_.scene();
    SceneObject stickObject = scene.find("Joystick");
    const Widget* pad = stickObject.component<Widget>();
    Joystick* joystick = stickObject.component<Joystick>();
    if (pad == nullptr || joystick == nullptr)
        return false;
    joystick->setUnsnappedPointer(snapped ? -1 : kStickPointer);
    const UiRect rect = pad->screenRect();
    const glm::vec2 reach = rect.size() * 0.5f * joystick->handleRange;
    const glm::vec2 at = rect.center() + glm::vec2(h, v) * reach;
    const bool down = pointerDown(scene, kStickPointer);
    if (h == 0.0f && v == 0.0f)
    {
        if (down)
            runtime_.queuePointer({PointerPhase::Up, kStickPointer, at});
        return true;
    }
    // The thumb lands on the pad's centre first, so the press reaches the stick, then slides to the offset.
    if (!down)
        runtime_.queuePointer({PointerPhase::Down, kStickPointer, rect.center()});
    runtime_.queuePointer({PointerPhase::Move, kStickPointer, at});
    return true;
}

glm::vec2 ScriptedInput::toScreen(glm::vec2 windowPixel) const
{
    // Screen pixels count from the lower left.
    const glm::vec2 size = runtime_.scene().input().screenSize;
    return {windowPixel.x, size.y - windowPixel.y};
}

void ScriptedInput::touch(int id, glm::vec2 windowPixel)
{
    Scene& scene = runtime_.scene();
    // A real finger on the stick's pointer is snapped like any thumb.
    if (id == kStickPointer)
        if (Joystick* joystick = scene.find("Joystick").component<Joystick>())
            joystick->setUnsnappedPointer(-1);
    const bool down = fingers_.count(id) != 0 || pointerDown(scene, id);
    runtime_.queuePointer({down ? PointerPhase::Move : PointerPhase::Down, id, toScreen(windowPixel)});
    fingers_.insert(id);
}

bool ScriptedInput::untouch(int id)
{
    Scene& scene = runtime_.scene();
    if (fingers_.count(id) == 0 && !pointerDown(scene, id))
        return false;
    fingers_.erase(id);
    const auto& touches = scene.input().touches;
    const auto it = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
    runtime_.queuePointer({PointerPhase::Up, id, it != touches.end() ? it->position : glm::vec2(0.0f)});
    return true;
}

bool ScriptedInput::drag(float dx, float dy, float frameSeconds)
{
    Scene& scene = runtime_.scene();
    SceneObject field = scene.find("TouchField");
    if (field.component<Widget>() == nullptr)
        return false;
    const glm::vec2 from = scene.system<UiSystem>().screenCenterOf(field);
    // Touch ids follow the fingers on the glass: the look finger is the first one unless a thumb holds the stick.
    const int finger = pointerDown(scene, kStickPointer) ? kLookPointer : kStickPointer;
    // Press, move and release each get a frame of their own, so the movement is seen as a change
    // since the frame before.
    runtime_.queuePointer({PointerPhase::Down, finger, from});
    runtime_.frame(frameSeconds);
    runtime_.queuePointer({PointerPhase::Move, finger, from + glm::vec2(dx, dy)});
    runtime_.frame(frameSeconds);
    // Released where the move ended, so the release adds no movement.
    runtime_.queuePointer({PointerPhase::Up, finger, from + glm::vec2(dx, dy)});
    runtime_.frame(frameSeconds);
    return true;
}
} // namespace deepshaft
