// The scene's side of physics: mirrors colliders, character movers and rigid bodies into the physics
// world, steps it, writes moved bodies back and delivers contacts to behaviours in a fixed order.
#pragma once
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/physics/PhysicsTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace deepshaft
{
class Collider;
class CharacterMover;
class Component;
class PhysicsWorld;

constexpr std::uint32_t kDefaultRaycastLayers = kDefaultRayMask;

struct RaycastHit
{
    SceneObject object; // the object of the collider hit
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsSystem final : public SceneSystem
{
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // One fixed step: sync poses in, step the world, write dynamic bodies back, deliver contacts.
    void step(float dt);
    // The nearest hit along a ray within maxDistance against the given layers.
    std::optional<RaycastHit> rayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      std::uint32_t layerMask = kDefaultRaycastLayers) const;

    // Component use.
    void addCollider(Collider& collider);
    void addCharacter(CharacterMover& mover);
    // Removes a component's body and clears its handle, so a second release does nothing.
    void releaseBody(std::uint32_t& body);
    // Moves a character's capsule from its object's current pose; returns whether it ended grounded.
    bool moveCharacter(CharacterMover& mover, glm::vec3 displacement);
    // Switches the rigid body of an object's solid colliders between dynamic and kinematic.
    void setKinematic(const SceneObject& object, bool kinematic);
    glm::vec3 velocity(const SceneObject& object) const;
    void setVelocity(const SceneObject& object, glm::vec3 velocity);
    PhysicsWorld& world() { return *world_; }

  private:
    struct Entry
    {
        Component* owner;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool enabled = true;
        bool dynamicBody = false; // moved by the simulation: written back after each step
    };
    void syncIn();
    void writeBack();
    void deliverContacts();
    std::uint32_t rigidBodyOf(const SceneObject& object) const;

    std::unique_ptr<PhysicsWorld> world_;
    std::map<std::uint32_t, Entry> bodies_; // by body id, which grows with creation order
};
} // namespace deepshaft
