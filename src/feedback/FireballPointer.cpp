/*
 * Projects the active fireballs to screen pixels each frame, lets place() decide whether one needs
 * an arrow and where on the edge it goes, and keeps the nearest that does. The result is then
 * converted from pixels to the interface's reference units and written to the marker and its tip.
 * place() works on plain numbers and touches no scene state, while onAfterFrame() gathers its
 * input and shows or hides the marker.
 */
#include "feedback/FireballPointer.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace deepshaft
{
void FireballPointer::describe(ComponentSchema<FireballPointer>& schema)
{
    schema.field("marker", &FireballPointer::marker)
        .field("tip", &FireballPointer::tip)
        .field("fireballName", &FireballPointer::fireballName)
        .field("edgeMargin", &FireballPointer::edgeMargin)
        .field("tipReach", &FireballPointer::tipReach);
}

std::optional<FireballPointer::Placement> FireballPointer::place(glm::vec2 pixel, bool behind, glm::vec2 size,
                                                                 float margin)
{
    // The margins must leave an inner rectangle, or the half extents below would be zero or
    // negative. Written as negated comparisons, the tests reject NaN sizes too.
    if (!(size.x > 2.0f * margin) || !(size.y > 2.0f * margin))
        return std::nullopt;
    // A point exactly on the border counts as on screen.
    const bool inside = pixel.x >= 0.0f && pixel.y >= 0.0f && pixel.x <= size.x && pixel.y <= size.y;
    if (inside && !behind)
        return std::nullopt;
    const glm::vec2 centre = size * 0.5f;
    glm::vec2 toward = pixel - centre;
    // Behind the view the projection mirrors through the centre: the thing is on the other side.
    if (behind)
        toward = -toward;
    // Too short a vector has no direction to normalise, and a NaN or infinite length would spoil
    // the result, so both take the fixed direction.
    const float length = glm::length(toward);
    if (!(length > 1e-3f) || !std::isfinite(length))
        toward = {0.0f, 1.0f}; // straight behind: point down, toward the character's back
    const glm::vec2 direction = glm::normalize(toward);
    // Out from the centre to the inner rectangle `margin` in from the edges.
    const glm::vec2 half = centre - glm::vec2(margin);
    // These are the distances along the direction to the side edges and to the top or bottom edge;
    // the smaller is met first. For a size of 800 by 600, a margin of 50 and direction (0.8, 0.6),
    // half is (350, 250), tx is 437.5 and ty about 416.7, so the marker lands near (733, 550).
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : std::numeric_limits<float>::max();
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : std::numeric_limits<float>::max();
    return Placement{centre + direction * std::min(tx, ty), direction};
}

void FireballPointer::onAfterFrame()
{
    Widget* widget = marker ? marker.component<Widget>() : nullptr;
    if (widget == nullptr)
        return;
    const Camera* camera = scene().system<SceneRenderState>().mainCamera();
    const RunFlow* game = RunFlow::registered();
    const PlayerController* player = PlayerController::instance;
    // Stays empty when no run is in play, when it is paused or over, or when no fireball needs an
    // arrow; the last step then hides the marker.
    std::optional<Placement> shown;
    if (camera != nullptr && game != nullptr && player != nullptr && game->GameStarted() && !game->Pause() &&
        !game->GameOver())
    {
        const glm::vec2 screen = scene().input().screenSize;
        // The lower bound keeps the division by scale further down finite.
        const float scale = std::max(scene().system<UiSystem>().scaleFactor(), 1e-4f);
        const glm::mat4 viewProjection = camera->projection(screen.x / std::max(screen.y, 1.0f)) * camera->view();
        const glm::vec3 from = player->object().transform().worldPosition();
        float nearest = std::numeric_limits<float>::max();
        for (const SceneObject& fireball : scene().findAll(fireballName))
        {
            if (!fireball.activeInHierarchy())
                continue;
            const glm::vec3 at = fireball.transform().worldPosition();
            const glm::vec4 clip = viewProjection * glm::vec4(at, 1.0f);
            const bool behind = clip.w <= 1e-4f;
            const float w = std::abs(clip.w) > 1e-6f ? std::abs(clip.w) : 1e-6f;
            const glm::vec2 ndc{clip.x / w, clip.y / w};
            // Projected y grows upward and pixel y downward, so y = 1 becomes pixel row 0 and y =
            // -1 becomes screen.y.
            const glm::vec2 pixel{(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y};
            const float distance = glm::length(at - from);
            if (distance >= nearest)
                continue;
            // The nearest of those out of view; one in view needs no arrow.
            if (const auto placed = place(pixel, behind, screen, edgeMargin * scale))
            {
                // Updated only for a fireball that got a placement, so a closer one on screen
                // can't hide the arrow to a farther one out of view.
                nearest = distance;
                shown = placed;
            }
        }
        if (shown)
        {
            // Screen pixels from the top left to reference pixels from the lower left.
            widget->anchoredPosition = glm::vec2(shown->at.x, screen.y - shown->at.y) / scale;
            // The direction's y is flipped for the upward axis of the interface. tipReach is
            // already in reference pixels, so it isn't divided by scale.
            if (Widget* head = tip ? tip.component<Widget>() : nullptr)
                head->anchoredPosition = glm::vec2(shown->direction.x, -shown->direction.y) * tipReach;
        }
    }
    if (marker.activeSelf() != shown.has_value())
        marker.setActive(shown.has_value());
}
} // namespace deepshaft
