// The frame loop. Each frame, in this order (behaviours created since the last frame first run their
// start-up, so a scene is started before its first input):
//   1. Input: pointer changes become the input state; the UI routes them to widgets, and pressed
//      controls call their bound operations.
//   2. Time: dt = the real frame time (capped at 1/3 s) x the time scale set last; the game clock advances.
//   3. Physics steps of 0.02 s of game time, as many as the accumulated game time allows (none while the
//      scale is 0). In each: every behaviour's physics-step hook, the physics world steps, then contacts
//      are delivered (trigger enter, stay, leave; collisions).
//   4. Frame steps of all behaviours, in ascending execution order, then creation order
//      (GameManager first, PlayerController next, the rest in creation order).
//   5. Timed routines whose wait is over, in the order they were started.
//   6. After-frame steps (camera placement), then the UI's and effects' own per-frame updates.
//   7. End of frame: delayed destruction, freeing destroyed objects, a requested scene load.
// Rendering reads the scene after the frame.
//
// The engine is the one place that knows every platform system: it gives the scene its systems
// (PlatformSystems.h) and calls their steps at their places in the frame.
#pragma once
#include "platform/core/PointerInput.h"
#include "platform/runtime/PlatformSystems.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace deepshaft
{
class PhysicsSystem;
class Scene;
class SceneRenderState;
class UiSystem;

class Engine
{
  public:
    // Equips the scene with the platform systems and the given services.
    explicit Engine(Scene& scene, const PlatformServices& services = {});

    // Runs one frame of `realSeconds` with this frame's pointer changes.
    void frame(float realSeconds, const std::vector<PointerInput>& pointers = {});
    std::uint64_t physicsStepsRun() const { return physicsSteps_; }
    // Game seconds taken by no physics step yet; a recorded run starts from the backlog it had.
    double physicsBacklog() const { return accumulator_; }
    void setPhysicsBacklog(double seconds) { accumulator_ = seconds; }
    // Called in each frame right after the input has been routed, before time moves: where a recorded run's
    // input is read and where a replay gives it back.
    void setInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }

  private:
    void physicsStep();

    Scene& scene_;
    PhysicsSystem& physics_;
    SceneRenderState& render_;
    UiSystem& ui_;
    double accumulator_ = 0.0;
    std::function<void()> inputHook_;
    std::uint64_t physicsSteps_ = 0;
};
} // namespace deepshaft
