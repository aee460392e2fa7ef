#include "platform/runtime/Engine.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/UiSystem.h"

namespace deepshaft
{
namespace
{
bool runnable(const Behaviour* b)
{
    const ObjectNode* node = b->boundNode();
    return !node->destroyed && b->enabled() && node->activeInHierarchy();
}

// Runs the start hook before a behaviour's first step if it has not had it yet.
bool readyToStep(Behaviour* b)
{
    if (!runnable(b))
        return false;
    if (!b->started)
    {
        b->started = true;
        b->onStart();
    }
    return runnable(b);
}

Scene& equipped(Scene& scene, const PlatformServices& services)
{
    installPlatformSystems(scene, services);
    return scene;
}
} // namespace

Engine::Engine(Scene& scene, const PlatformServices& services)
    : scene_(equipped(scene, services)), physics_(scene.system<PhysicsSystem>()),
      render_(scene.system<SceneRenderState>()), ui_(scene.system<UiSystem>())
{
}

void Engine::frame(float realSeconds, const std::vector<PointerInput>& pointers)
{
    Scene& s = scene_;
    // Objects loaded or copied since the last frame finish their creation and start-up before they can
    // receive input, so a control pressed in the first frame of a scene acts on a started scene.
    s.finishCreation();
    s.runPendingStarts();

    // 1. Input.
    ui_.processPointers(pointers);
    if (inputHook_)
        inputHook_();

    // 2. Time.
    s.time().beginFrame(realSeconds);
    s.runPendingStarts();

    // 3. Physics steps.
    accumulator_ += s.time().frameDelta();
    while (accumulator_ >= static_cast<double>(kPhysicsStep) - 1e-6)
    {
        accumulator_ -= static_cast<double>(kPhysicsStep);
        physicsStep();
    }

    // 4. Frame steps, on a copy of the list: hooks may create or destroy behaviours.
    const std::vector<Behaviour*> order = s.behaviours();
    for (Behaviour* b : order)
        if (readyToStep(b))
            b->onFrame();

    // 5. Timed routines.
    s.routines().resumeDue();

    // 6. After-frame steps, then the platform's own per-frame updates.
    const std::vector<Behaviour*> afterOrder = s.behaviours();
    for (Behaviour* b : afterOrder)
        if (readyToStep(b))
            b->onAfterFrame();
    ui_.afterFrame();
    render_.advanceEffects(s.time().frameDelta());

    // 7. End of frame.
    s.endFrame();
}

void Engine::physicsStep()
{
    Scene& s = scene_;
    s.time().setInPhysicsStep(true);
    const std::vector<Behaviour*> order = s.behaviours();
    for (Behaviour* b : order)
        if (readyToStep(b))
            b->onPhysicsStep(kPhysicsStep);
    physics_.step(kPhysicsStep);
    s.time().setInPhysicsStep(false);
    ++physicsSteps_;
}
} // namespace deepshaft
