// The scene's side of physics: mirrors colliders, character movers and rigid bodies into the physics
// world, steps it, writes moved bodies back and delivers contacts to behaviours in a fixed order.
#pragma once
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace deepshaft
{
class Scene;
class Collider;

// Named physics layers; objects carry a layer index, rays take a mask of layers.
int layerIndex(const std::string& name); // -1 for an unknown name
const std::string& layerName(int index);
constexpr int kDefaultLayer = 0;
constexpr int kIgnoreRaycastLayer = 2;
constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

struct RaycastHit
{
    SceneObject object; // the object of the collider hit
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsSystem
{
public:
    explicit PhysicsSystem(Scene& scene);
    ~PhysicsSystem();

    // One fixed step: sync poses in, step the world, write dynamic bodies back, deliver contacts.
    void step(float dt);
    // The nearest hit along a ray within maxDistance against the given layers.
    std::optional<RaycastHit> rayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      std::uint32_t layerMask = kDefaultRaycastLayers) const;

private:
    Scene& scene_;
};
} // namespace deepshaft
