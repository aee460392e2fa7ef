// A small live scene for the user-interface tests: real scene, real frame loop, widgets made in code,
// and a behaviour that records the pointer events and clicks it gets.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Binding.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Widget.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace deepshaft::test
{
// Records what happens to it as lines like "down Play 3" (event, object, pointer id) into a shared list.
class PointerRecorder final : public Behaviour
{
  public:
    DS_COMPONENT_NAME(PointerRecorder)

    void Count() { ++clicks; }

    void onPointerDown(const PointerEvent& e) override { note("down", e); }
    void onPointerUp(const PointerEvent& e) override { note("up", e); }
    void onPointerEnter(const PointerEvent& e) override { note("enter", e); }
    void onPointerLeave(const PointerEvent& e) override { note("leave", e); }

    int clicks = 0;
    std::vector<std::string>* events = nullptr;
    PointerEvent lastEvent;

  private:
    void note(const char* what, const PointerEvent& e)
    {
        lastEvent = e;
        if (events != nullptr)
            events->push_back(std::string(what) + " " + object().name() + " " + std::to_string(e.pointerId));
    }
};

// The binding scene data would make for "<object>.PointerRecorder.Count".
inline Binding countBinding(SceneObject target)
{
    return {target, "PointerRecorder", "Count", [](Component& c) { static_cast<PointerRecorder&>(c).Count(); }};
}

struct WidgetLayout
{
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f}; // anchored position, reference pixels
    glm::vec2 size{100.0f};   // size delta, reference pixels
};

class UiTestScene
{
  public:
    UiTestScene() : scene(log), engine(scene) {}

    // An object with a widget laid out as given.
    SceneObject widget(const std::string& name, const WidgetLayout& layout, SceneObject parent = {})
    {
        SceneObject o = scene.createObject(name, parent);
        Widget& w = scene.addComponent<Widget>(o);
        w.anchorMin = layout.anchorMin;
        w.anchorMax = layout.anchorMax;
        w.setPivot(layout.pivot);
        w.anchoredPosition = layout.position;
        w.sizeDelta = layout.size;
        return o;
    }
    // A centred square widget of `size` reference pixels at `position` from the canvas centre.
    SceneObject box(const std::string& name, glm::vec2 position, float size, SceneObject parent = {})
    {
        return widget(name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {size, size}}, parent);
    }
    PointerRecorder& recorder(SceneObject o)
    {
        PointerRecorder& r = scene.addComponent<PointerRecorder>(o);
        r.events = &events;
        return r;
    }

    void frame(const std::vector<PointerInput>& pointers = {}, float realSeconds = 1.0f / 60.0f)
    {
        engine.frame(realSeconds, pointers);
    }
    static PointerInput down(glm::vec2 p, int id = 0) { return {PointerPhase::Down, id, p}; }
    static PointerInput move(glm::vec2 p, int id = 0) { return {PointerPhase::Move, id, p}; }
    static PointerInput up(glm::vec2 p, int id = 0) { return {PointerPhase::Up, id, p}; }

    // Screen point of the canvas centre plus an offset in reference pixels, at the reference screen size.
    static glm::vec2 at(glm::vec2 offset) { return glm::vec2(960.0f, 540.0f) + offset; }

    EngineLog log;
    Scene scene;
    Engine engine;
    std::vector<std::string> events;
};
} // namespace deepshaft::test
