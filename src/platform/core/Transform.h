// An object's pose: local position, rotation and scale relative to its parent, and the world pose
// derived from the parent chain. Lives inside its scene object; reached through SceneObject::transform().
//
// The world pose is kept once worked out and worked out again only after this transform or one of its
// ancestors changed (or the object moved to another parent): a change marks the object and everything
// below it stale. The numbers are exactly those of working it out each time.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace deepshaft
{
struct ObjectNode;

class Transform
{
  public:
    explicit Transform(ObjectNode* node) : node_(node) {}

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void setLocalPosition(glm::vec3 position);
    void setLocalRotation(glm::quat rotation);
    void setLocalEulerAngles(glm::vec3 degrees);
    void setLocalScale(glm::vec3 scale);

    glm::vec3 worldPosition() const;
    glm::quat worldRotation() const;
    glm::vec3 worldScale() const; // product of the local scales up the chain (no shear)
    glm::mat4 worldMatrix() const;
    void setWorldPosition(glm::vec3 position);
    void setWorldRotation(glm::quat rotation);
    void setWorldPose(glm::vec3 position, glm::quat rotation);

    // The object's own axes in world space.
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    // Moves by a displacement given along the object's own axes (scale not applied).
    void moveAlongOwnAxes(glm::vec3 displacement);
    // Moves by a displacement in world space.
    void moveInWorld(glm::vec3 displacement);
    // Turns about the object's own axes by Euler angles in degrees.
    void rotateAboutOwnAxes(glm::vec3 degrees);
    // Turns the position and orientation about an axis through a world point.
    void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);

    // The world pose of this object and all below it must be worked out again: its parent changed.
    void parentChanged() { markStale(); }

  private:
    // Marks this transform and its descendants stale. A stale transform's descendants are all stale
    // (a fresh one's ancestors are all fresh), so marking stops at one already stale.
    void markStale();
    // Works out the world pose from the parent's, when stale.
    void refresh() const;

    ObjectNode* node_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    mutable bool stale_ = true;
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
};
} // namespace deepshaft
