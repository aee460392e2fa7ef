// Keeps the shaft's walls out from between the view and the character. The follow camera keeps the pose
// the player's rules give it; when the line from the point it looks at back to the camera meets a wall,
// the picture is drawn from just in front of that wall instead (the camera's `drawnAhead`), so the
// character stays in view and the picture never shows the outside of the shaft.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;

// A wall as the view sees it: a box of the object's world pose and scale (a unit cube scaled).
struct WallBox
{
    glm::vec3 centre{0.0f};
    glm::mat3 axes{1.0f};     // the box's own x, y, z in world space, as columns
    glm::vec3 halfSize{0.5f}; // along those axes
    static WallBox of(const SceneObject& wall);
    // How far `p` lies outside the box (0 inside).
    float distanceTo(glm::vec3 p) const;
    // Where the segment from `from` along unit `dir` for `length` first enters the box grown by `grow`:
    // the distance along it, or none when it misses or starts inside.
    std::optional<float> entry(glm::vec3 from, glm::vec3 dir, float length, float grow) const;
};

class WallAwareView final : public Behaviour
{
  public:
    static void describe(ComponentSchema<WallAwareView>& schema);
    DS_COMPONENT_NAME(WallAwareView)
    // After the player's own camera placement (an after-frame step at its earlier order).
    int executionOrder() const override { return 100; }

    std::vector<SceneObject> walls;
    SceneObject subject;                   // the character
    glm::vec3 lookAbove{0.0f, 2.0f, 0.0f}; // the point above the subject the camera aims at
    float clearance = 0.7f;                // world units kept between the drawn eye and any wall
    float nearest = 1.0f;                  // never draws from nearer the look point than this

    void onAfterFrame() override;

    // The distance the picture is drawn ahead of a camera at `eye` looking at `target`, so the drawn eye
    // keeps `clearance` from every wall (0 when nothing is in the way).
    static float pullIn(glm::vec3 eye, glm::vec3 target, const std::vector<WallBox>& walls, float clearance,
                        float nearest);
};
} // namespace deepshaft
