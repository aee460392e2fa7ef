#include "world/WallAwareView.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace deepshaft
{
WallBox WallBox::of(const SceneObject& wall)
{
    const Transform& t = wall.transform();
    WallBox box;
    box.centre = t.worldPosition();
    box.axes = glm::mat3_cast(t.worldRotation());
    box.halfSize = glm::abs(t.worldScale()) * 0.5f;
    return box;
}

float WallBox::distanceTo(glm::vec3 p) const
{
    const glm::vec3 local = glm::transpose(axes) * (p - centre);
    const glm::vec3 outside = glm::max(glm::abs(local) - halfSize, glm::vec3(0.0f));
    return glm::length(outside);
}

std::optional<float> WallBox::entry(glm::vec3 from, glm::vec3 dir, float length, float grow) const
{
    // Slabs in the box's own frame.
    const glm::mat3 toLocal = glm::transpose(axes);
    const glm::vec3 origin = toLocal * (from - centre);
    const glm::vec3 d = toLocal * dir;
    const glm::vec3 half = halfSize + glm::vec3(grow);
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a)
    {
        if (std::abs(d[a]) < 1e-8f)
        {
            if (std::abs(origin[a]) > half[a])
                return std::nullopt;
            continue;
        }
        float t0 = (-half[a] - origin[a]) / d[a];
        float t1 = (half[a] - origin[a]) / d[a];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    if (enter > leave || leave < 0.0f || enter > length || enter < 0.0f)
        return std::nullopt;
    return enter;
}

void WallAwareView::describe(ComponentSchema<WallAwareView>& schema)
{
    schema.field("walls", &WallAwareView::walls)
        .field("subject", &WallAwareView::subject)
        .field("lookAbove", &WallAwareView::lookAbove)
        .field("clearance", &WallAwareView::clearance)
        .field("nearest", &WallAwareView::nearest)
        .field("tiltFrom", &WallAwareView::tiltFrom)
        .field("tiltFull", &WallAwareView::tiltFull)
        .field("tiltMost", &WallAwareView::tiltMost)
        .field("tiltPivot", &WallAwareView::tiltPivot);
}

float WallAwareView::wallAhead(glm::vec3 eye, glm::vec3 target, const std::vector<WallBox>& walls, float reach)
{
    const glm::vec2 level{target.x - eye.x, target.z - eye.z};
    const float length = glm::length(level);
    if (!(length > 1e-4f) || !std::isfinite(length))
        return reach; // looking straight down: no wall ahead
    const glm::vec3 dir{level.x / length, 0.0f, level.y / length};
    float nearestWall = reach;
    for (const WallBox& wall : walls)
        if (const std::optional<float> at = wall.entry(target, dir, reach, 0.0f))
            nearestWall = std::min(nearestWall, *at);
    return nearestWall;
}

float WallAwareView::tiltFor(float distance, float from, float full, float most)
{
    if (!(from > full))
        return distance <= full ? most : 0.0f;
    const float t = std::clamp((from - distance) / (from - full), 0.0f, 1.0f);
    return most * t * t * (3.0f - 2.0f * t);
}

float WallAwareView::pullIn(glm::vec3 eye, glm::vec3 target, const std::vector<WallBox>& walls, float clearance,
                            float nearest)
{
    const glm::vec3 back = eye - target;
    const float length = glm::length(back);
    if (!(length > 1e-4f) || !std::isfinite(length))
        return 0.0f;
    const glm::vec3 dir = back / length;
    // The first wall met on the way from the look point back to the camera, each grown by the clearance;
    // a wall the look point is already that close to grows only by most of the gap left.
    float reach = length;
    for (const WallBox& wall : walls)
    {
        const float grow = std::min(clearance, 0.8f * wall.distanceTo(target));
        if (const std::optional<float> at = wall.entry(target, dir, length, grow))
            reach = std::min(reach, *at);
    }
    reach = std::max(reach, std::min(nearest, length));
    return length - reach;
}

void WallAwareView::onAfterFrame()
{
    Camera* camera = scene().system<SceneRenderState>().mainCamera();
    if (camera == nullptr)
        return;
    camera->drawnAhead = 0.0f;
    camera->drawnTilt = 0.0f;
    if (!subject)
        return;
    std::vector<WallBox> boxes;
    boxes.reserve(walls.size());
    for (const SceneObject& wall : walls)
        if (wall && wall.activeInHierarchy())
            boxes.push_back(WallBox::of(wall));
    const glm::vec3 own = camera->object().transform().worldPosition();
    const glm::vec3 target = subject.transform().worldPosition() + lookAbove;
    // 1. Steeper as the wall ahead comes near, swung about a point on the way to the look point; by a corner,
    // where a wall behind would stand between the swung eye and the character, less steep or not at all.
    const float tilt = tiltFor(wallAhead(own, target, boxes, tiltFrom), tiltFrom, tiltFull, tiltMost);
    camera->drawnPivot = std::clamp(tiltPivot, 0.0f, 1.0f) * glm::length(target - own);
    for (const float share : {1.0f, 0.5f})
    {
        camera->drawnTilt = tilt * share;
        if (tilt > 0.0f &&
            pullIn(camera->drawnPosition() - camera->drawnShift, target, boxes, clearance, nearest) == 0.0f)
            return;
    }
    // 2. Otherwise the camera's own view, drawn from in front of any wall between it and the look point.
    camera->drawnTilt = 0.0f;
    camera->drawnAhead = pullIn(own, target, boxes, clearance, nearest);
}
} // namespace deepshaft
