// Base of the game's behaviours: components with hooks that the engine calls in its frame
// (see Engine.h for the order) and with timed routines that belong to their object.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <vector>

namespace deepshaft
{
struct Collision
{
    SceneObject other;              // the object touched
    std::vector<glm::vec3> points;  // contact points, world space
    std::vector<glm::vec3> normals; // contact normals, pointing from the other object toward this one
};

class Behaviour : public Component
{
  public:
    // Created once the object is first active; all behaviours of a loaded scene are created before any starts.
    virtual void onCreate() {}
    // Before the behaviour's first frame or physics step.
    virtual void onStart() {}
    // Each physics step (fixed 0.02 s of game time), before the physics world steps.
    virtual void onPhysicsStep(float /*dt*/) {}
    // Each frame.
    virtual void onFrame() {}
    // Each frame, after every behaviour's frame step and the routines.
    virtual void onAfterFrame() {}

    // Trigger contacts of this object's colliders, delivered after each physics step.
    virtual void onTriggerEnter(SceneObject /*other*/) {}
    virtual void onTriggerStay(SceneObject /*other*/) {}
    virtual void onTriggerLeave(SceneObject /*other*/) {}
    // Solid contacts of this object's rigid body, the first step two bodies touch.
    virtual void onCollision(const Collision& /*collision*/) {}

    // Pointer events of the widget on this object.
    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
    virtual void onPointerEnter(const PointerEvent& /*event*/) {}
    virtual void onPointerLeave(const PointerEvent& /*event*/) {}

    // Behaviours hear the pointer events of their object's widget.
    bool takesPointers() const override { return true; }

    // Frames run hooks in ascending order of this value, then in creation order.
    virtual int executionOrder() const { return 0; }

    // The frame time in game time as the engine reports it now: the fixed step inside a physics step.
    float frameTime() const;

    // Engine state, read by the scheduler.
    bool created = false;
    bool started = false;
    std::uint64_t serial = 0; // creation order
};
} // namespace deepshaft
