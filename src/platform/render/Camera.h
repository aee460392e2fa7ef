// A camera on a scene object: looks along the object's +z with its +y up, left-handed, perspective.
#pragma once
#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace deepshaft
{
template <class T> class ComponentSchema;

class Camera final : public Component
{
  public:
    static void describe(ComponentSchema<Camera>& schema);
    DS_COMPONENT_NAME(Camera)
    void onAttach() override;
    void onDetach() override;

    float fieldOfView = 60.0f; // vertical, degrees
    // Vertical degrees on a screen taller than wide (a phone held upright), so the view keeps its width
    // there; 0 keeps fieldOfView on every screen.
    float portraitFieldOfView = 0.0f;
    float nearPlane = 0.3f;   // world units
    float farPlane = 1000.0f; // world units
    glm::vec4 background{0.1f, 0.1f, 0.15f, 1.0f};
    // World units ahead of the camera, along its own view axis, that the picture is drawn from: a game may
    // draw from nearer its subject than the camera stands (a wall in the way) without moving the camera.
    float drawnAhead = 0.0f;
    // A world offset added to where the picture is drawn from: a short dip of the view on a hard landing.
    glm::vec3 drawnShift{0.0f};
    // Degrees the drawn view swings down about the point `drawnPivot` units ahead along the camera's view
    // axis (the point it looks at): a steeper view of the same point, drawn without turning the camera.
    float drawnTilt = 0.0f;
    float drawnPivot = 0.0f;

    // Which way the picture is drawn: the camera's own rotation, swung down by `drawnTilt`.
    glm::quat drawnRotation() const;
    // Where the picture is drawn from: the camera's position swung by `drawnTilt` about its pivot, moved
    // `drawnAhead` along the drawn view axis, then by `drawnShift`.
    glm::vec3 drawnPosition() const;

    // The vertical field of view in force at this aspect (width over height), degrees.
    float fieldOfViewAt(float aspect) const;
    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
    // Whether a world-space sphere lies at least partly inside this camera's view.
    bool sees(glm::vec3 center, float radius, float aspect) const;
};
} // namespace deepshaft
