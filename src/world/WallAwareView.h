// Keeps the shaft's walls out from between the view and the character. The follow camera keeps the pose
// the player's rules give it; when the line from the point it looks at back to the camera meets a wall,
// the picture is drawn from just in front of that wall instead (the camera's `drawnAhead`), so the
// character stays in view and the picture never shows the outside of the shaft. Facing a wall close ahead
// of the character, the drawn view swings down (the camera's `drawnTilt`) about a point on its way to the
// character, so the picture shows the shaft below rather than a screen of wall and the character stays in it.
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
    float tiltFrom = 12.0f; // world units from the look point to the wall ahead where the view starts to steepen
    float tiltFull = 2.0f;  // and where it is steepest
    float tiltMost = 24.0f; // degrees the drawn view swings down at its steepest
    // Where along the way from the eye to the look point the view swings about: at the look point (1) the
    // character stays centred; nearer the eye it rises up the picture and more of the shaft below shows.
    float tiltPivot = 0.5f;

    void onAfterFrame() override;

    // The distance the picture is drawn ahead of a camera at `eye` looking at `target`, so the drawn eye
    // keeps `clearance` from every wall (0 when nothing is in the way).
    static float pullIn(glm::vec3 eye, glm::vec3 target, const std::vector<WallBox>& walls, float clearance,
                        float nearest);
    // How far ahead of `target`, level with it and along the way a camera at `eye` faces, the first wall
    // stands; `reach` when none is nearer.
    static float wallAhead(glm::vec3 eye, glm::vec3 target, const std::vector<WallBox>& walls, float reach);
    // Degrees the view swings down with the wall ahead at `distance`: none from `from` on, `most` at `full`
    // and nearer, eased between.
    static float tiltFor(float distance, float from, float full, float most);
};
} // namespace deepshaft
