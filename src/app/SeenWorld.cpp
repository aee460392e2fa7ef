/*
 * Walks the scene tree once, at construction, and sorts objects by tag into hazards, slabs and
 * pads. The query methods then go through those lists, drop what is inactive or too far from the
 * given point, and measure the rest at that moment. An object added to the scene later is missing
 * from the lists; fireballs are the exception, searched for anew on each call and without a
 * distance limit.
 */
#include "app/SeenWorld.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

#include <functional>

namespace deepshaft
{
namespace
{
// Visits an object before its children, depth first; `see` returning false cuts off the whole
// branch.
void visit(SceneObject object, const std::function<bool(SceneObject)>& see)
{
    if (!see(object))
        return; // nothing below it counts
    for (int i = 0; i < object.childCount(); ++i)
        visit(object.child(i), see);
}

bool isPadTag(const std::string& tag)
{
    return tag == "Resource1Gain" || tag == "Resource2Gain" || tag == "Resource3Gain";
}

// The centre of an object's first collider in world space (its origin without one).
glm::vec3 volumeCentre(const SceneObject& o)
{
    const Collider* c = o.component<Collider>();
    const glm::vec3 centre = c != nullptr ? c->center : glm::vec3(0.0f);
    // The 1 in w makes the object's position count as well as its turn and scale.
    return glm::vec3(o.transform().worldMatrix() * glm::vec4(centre, 1.0f));
}

// Full size along the object's own axes, not the world's. The absolute value keeps a mirrored
// object's size positive, and an object without a collider counts as a unit cube before scaling.
glm::vec3 boxSize(const SceneObject& o)
{
    const Collider* c = o.component<Collider>();
    return (c != nullptr ? c->size : glm::vec3(1.0f)) * glm::abs(o.transform().worldScale());
}

// A sphere of radius 2 scaled by (1, 3, 1) reaches 6, as the largest axis decides; a box of 3 by 4
// by 12 reaches half its diagonal of 13, so 6.5.
float volumeReach(const SceneObject& o)
{
    const Collider* c = o.component<Collider>();
    const glm::vec3 scale = glm::abs(o.transform().worldScale());
    if (c != nullptr && (c->shape == ShapeKind::Sphere || c->shape == ShapeKind::Capsule))
        return c->radius * std::max(scale.x, std::max(scale.y, scale.z));
    // A box turns with its object however it spins: what it can touch is the sphere round its corners.
    return 0.5f * glm::length(boxSize(o));
}

// Measures to the centre in all three axes, height included; exactly 60 units still counts.
bool near(glm::vec3 a, glm::vec3 b)
{
    return glm::length(a - b) <= SeenWorld::kSightUnits;
}
} // namespace

SeenWorld::SeenWorld(Scene& scene) : scene_(scene)
{
    for (SceneObject root : scene.roots())
        visit(root,
              [this](SceneObject o)
              {
                  const std::string& tag = o.tag();
                  if (tag == "Blades" || tag == "Obstacle")
                  {
                      hazards_.push_back(o);
                      return false; // a blade's disc or a block's top is part of it
                  }
                  if (tag == "Resource1" || tag == "Resource2" || tag == "Resource3")
                  {
                      // Only direct children are looked at, since returning false keeps the walk
                      // from going deeper.
                      for (int i = 0; i < o.childCount(); ++i)
                          if (isPadTag(o.child(i).tag()))
                              pads_.push_back(o.child(i));
                      return false; // a pad's solid top is no slab
                  }
                  if (isPadTag(tag))
                  {
                      pads_.push_back(o);
                      return false;
                  }
                  // A surface counts only below a platform, at whatever depth. The climb ends at
                  // the first platform, so a slab is listed once, or past the root, where the
                  // parent is no longer alive.
                  if (tag == "Surface" && o.component<Collider>() != nullptr)
                      for (SceneObject up = o.parent(); up.alive(); up = up.parent())
                          if (up.tag() == "Platform")
                          {
                              slabs_.push_back(o);
                              break;
                          }
                  return true;
              });
}

std::vector<SeenHazard> SeenWorld::hazards(glm::vec3 around) const
{
    std::vector<SeenHazard> seen;
    for (const SceneObject& o : hazards_)
    {
        if (!o.activeInHierarchy())
            continue;
        const glm::vec3 at = volumeCentre(o);
        if (near(at, around))
            seen.push_back({o.name(), o.tag() == "Blades", at, volumeReach(o)});
    }
    return seen;
}

std::vector<glm::vec3> SeenWorld::fireballs() const
{
    std::vector<glm::vec3> seen;
    // Templates are left out, as they are not balls in flight.
    for (const SceneObject& ball : scene_.findAll("Fireball"))
        if (!ball.isTemplate() && ball.activeInHierarchy())
            seen.push_back(ball.transform().worldPosition());
    return seen;
}

std::vector<SeenSlab> SeenWorld::slabs(glm::vec3 around) const
{
    std::vector<SeenSlab> seen;
    for (const SceneObject& o : slabs_)
    {
        if (!o.activeInHierarchy())
            continue;
        const glm::vec3 at = volumeCentre(o);
        // The size follows the slab's own axes, so the yaw is needed to lay it out in the world.
        if (near(at, around))
            seen.push_back({o.name(), at, boxSize(o), toEulerDegrees(o.transform().worldRotation()).y});
    }
    return seen;
}

std::vector<SeenPad> SeenWorld::pads(glm::vec3 around) const
{
    std::vector<SeenPad> seen;
    for (const SceneObject& o : pads_)
    {
        if (!o.activeInHierarchy())
            continue;
        const glm::vec3 at = volumeCentre(o);
        if (near(at, around))
        {
            const glm::vec3 size = boxSize(o);
            // The meter is the digit at index 8 of the tag: "Resource2Gain" gives '2' - '0' = 2.
            // This holds because the constructor lists only tags that isPadTag accepts.
            seen.push_back({o.name(), o.tag()[8] - '0', at, {size.x, size.z}});
        }
    }
    return seen;
}
} // namespace deepshaft
