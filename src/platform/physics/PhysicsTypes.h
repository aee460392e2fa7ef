// Plain data of the physics layer: shapes, bodies, layers, ray hits and contact events.
// Free of any physics-engine type, so game code and tests can use it directly.
#pragma once
#include "platform/core/FieldTraits.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace deepshaft
{
// Layers are bits 0..31 of a mask. Every layer collides with every other layer; layers only
// select what a ray cast can hit.
constexpr int kLayerCount = 32;
constexpr int kIgnoreRaycastLayer = 2;                                  // skipped by rays cast with the default mask
constexpr std::uint32_t kAllLayers = ~0u;                               // every layer
constexpr std::uint32_t kDefaultRayMask = ~(1u << kIgnoreRaycastLayer); // "the default layers"

constexpr std::uint32_t layerBit(int layer)
{
    return 1u << layer;
}

// Character mover tuning shared by the mover and its tests.
constexpr float kCharacterSkin = 0.01f;         // units; gap the mover keeps between the capsule and what it touches
constexpr float kDefaultStepOffset = 0.3f;      // units; highest ledge a grounded character walks onto
constexpr float kWalkableNormalY = 0.7f;        // a surface whose normal has y above this is ground (about 45 degrees)
constexpr float kGroundProbeDistance = 0.05f;   // units; how far below the capsule ground still counts after a move
constexpr float kContactReportDistance = 0.01f; // units; solid bodies closer than this report a collision contact

enum class ShapeKind
{
    Box,
    Sphere,
    Capsule,
    Cylinder
};

// Scene data names a collider's shape by one of these words.
template <> struct FieldTraits<ShapeKind>
{
    static constexpr FieldKind kind = FieldKind::Enum;
    static const EnumWords& words()
    {
        static const EnumWords table{{{"box", int(ShapeKind::Box)},
                                      {"sphere", int(ShapeKind::Sphere)},
                                      {"capsule", int(ShapeKind::Capsule)},
                                      {"cylinder", int(ShapeKind::Cylinder)}}};
        return table;
    }
};

// A collider's shape in the body's local space, before the body's scale is applied.
struct ShapeDesc
{
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f}; // local offset of the shape's centre from the body's origin, scaled with the body
    glm::vec3 size{1.0f};   // box: full extents; cylinder: (diameter, height, diameter) along local y
    float radius = 0.5f;    // sphere and capsule radius, units
    float height = 2.0f;    // capsule: total height along local y including both caps, units
};

enum class BodyKind
{
    Static,    // never moves by itself; moved only by setPose
    Kinematic, // rigid body driven by setPose; its velocity is derived from how far it was moved in a step
    Dynamic,   // rigid body moved by gravity, velocity and contacts
    Trigger,   // no contact response; reports overlaps with characters, kinematic and dynamic bodies
    Character  // capsule moved only through moveCharacter (sweep and slide)
};

struct BodyDesc
{
    ShapeDesc shape;
    BodyKind kind = BodyKind::Static;
    int layer = 0;            // 0..31
    float mass = 1.0f;        // Dynamic only, mass units; must be above 0
    bool useGravity = true;   // Dynamic only
    glm::vec3 position{0.0f}; // world position of the body's origin
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};      // sphere: largest component; capsule: radius by max(|x|,|z|), height by |y|
    std::uint64_t userData = 0; // carried for the owner (a scene object handle), never read by the physics
};

using BodyId = std::uint32_t; // 0 = none; ids grow with creation order and are never reused
constexpr BodyId kNoBody = 0;

struct RayHit
{
    BodyId body = kNoBody;
    glm::vec3 point{0.0f};  // world point where the ray meets the surface
    glm::vec3 normal{0.0f}; // unit surface normal there, facing the ray's origin side
    float distance = 0.0f;  // from the ray's origin along its direction, units
};

enum class ContactPhase
{
    Enter,
    Stay,
    Leave
};

struct TriggerEvent
{
    ContactPhase phase = ContactPhase::Enter;
    BodyId trigger = kNoBody;
    BodyId other = kNoBody;
};

struct ContactPoint
{
    glm::vec3 point{0.0f};  // world point on the other body's surface
    glm::vec3 normal{0.0f}; // unit normal pointing from the other body toward `body`
};

// One side of a touching pair of solid bodies. Leave events carry no points.
struct CollisionEvent
{
    ContactPhase phase = ContactPhase::Enter;
    BodyId body = kNoBody;
    BodyId other = kNoBody;
    std::vector<ContactPoint> points;
};

struct MoveResult
{
    glm::vec3 position{0.0f}; // the character's new origin
    bool grounded = false;    // the move ended standing on ground
};
} // namespace deepshaft
