/*
 * Marks the starting record's depth in the world and reacts when the player drops past it. onFrame
 * waits for the run to start, fixes the band's height once, then watches the feet and runs down
 * the flash through paint. onAfterFrame places the label from the standing_, passed_ and height_
 * that onFrame left. None of the flags is ever reset here, so a component marks one record only.
 */
#include "feedback/BestDepthRing.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/ComponentSchema.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include "player/DepthRules.h"
#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
namespace
{
constexpr float kNoRecordKm = -0.001f; // a record shallower than this is no depth to mark
constexpr float kLabelLift = 36.0f;    // reference pixels the label sits above the band's point
} // namespace

void BestDepthRing::describe(ComponentSchema<BestDepthRing>& schema)
{
    schema.field("band", &BestDepthRing::band)
        .field("label", &BestDepthRing::label)
        .field("wallDistance", &BestDepthRing::wallDistance)
        .field("labelRange", &BestDepthRing::labelRange)
        .field("flashSeconds", &BestDepthRing::flashSeconds)
        .field("glowColor", &BestDepthRing::glowColor)
        .field("flashColor", &BestDepthRing::flashColor)
        .field("passSound", &BestDepthRing::passSound);
}

void BestDepthRing::onStart()
{
    if (band)
        band.setActive(false);
    if (Text* text = label.get())
        text->object().setActive(false);
}

void BestDepthRing::onFrame()
{
    const RunFlow* game = RunFlow::registered();
    const PlayerController* player = PlayerController::instance;
    if (game == nullptr || player == nullptr)
        return;

    // 1. Placed once the run has started, at the record it began with.
    if (!placed_ && player->depth.runStarted())
    {
        // Set even when there is no usable record, so the choice is made once and a deeper record
        // reached during the run does not move the band.
        placed_ = true;
        const float record = player->depth.startRecord();
        // Records are negative kilometres; NaN, infinity, 0 and anything down to -0.001 count as
        // none.
        standing_ = std::isfinite(record) && record < kNoRecordKm;
        if (standing_)
        {
            // A record of -2.73 puts the band 2730 units below kStartHeight; the label negates it
            // to show a positive depth.
            height_ = kStartHeight + record * 1000.0f;
            object().transform().setWorldPosition({0.0f, height_, 0.0f});
            if (Text* text = label.get())
                text->text = "Best " + formatN2(-record, scene().culture()) + " km";
            paint(0.0f);
        }
        if (band)
            band.setActive(standing_);
    }
    if (!standing_)
        return;

    // 2. The character's feet going below the band during the run: a flash and a sound, once.
    const float feet = player->object().transform().worldPosition().y;
    if (!passed_ && game->PlayerActive() && feet < height_)
    {
        // Stays set, so climbing back above the band cannot trigger this again, and placeLabel
        // hides the label from here on.
        passed_ = true;
        flash_ = flashSeconds;
        if (game->soundIsOn() && !passSound.empty())
            scene().system<AudioOutput>().playOnce(passSound);
    }
    if (flash_ > 0.0f)
    {
        // Stopping at exactly 0 makes the last paint restore the plain glow and thickness 1. With
        // 0.45 of 0.9 seconds left, paint gets 0.5.
        flash_ = std::max(0.0f, flash_ - scene().time().frameDelta());
        paint(flashSeconds > 0.0f ? flash_ / flashSeconds : 0.0f);
    }
}

void BestDepthRing::paint(float flash)
{
    if (!band)
        return;
    // A flash starts white and broad and settles back to the band's glow.
    const glm::vec4 colour = glm::mix(glowColor, flashColor, flash);
    // A flash of 1 gives 3.5 times the height and 0.5 gives 2.25; only the y scale is replaced
    // below.
    const float thickness = 1.0f + 2.5f * flash;
    for (int i = 0; i < band.childCount(); ++i)
    {
        SceneObject bar = band.child(i);
        if (MeshRenderer* mesh = bar.component<MeshRenderer>())
            mesh->setColor(colour);
        glm::vec3 scale = bar.transform().localScale();
        scale.y = thickness;
        bar.transform().setLocalScale(scale);
    }
}

void BestDepthRing::onAfterFrame()
{
    placeLabel();
}

void BestDepthRing::placeLabel()
{
    Text* text = label.get();
    if (text == nullptr)
        return;
    SceneObject holder = text->object();
    Widget* widget = holder.component<Widget>();
    const Camera* camera = scene().system<SceneRenderState>().mainCamera();
    const RunFlow* game = RunFlow::registered();
    const PlayerController* player = PlayerController::instance;
    // The null checks come before the calls, so && stops before a missing game or player is used.
    bool show = standing_ && !passed_ && widget != nullptr && camera != nullptr && game != nullptr &&
                player != nullptr && game->GameStarted() && !game->GameOver() && !game->Pause() &&
                std::abs(player->object().transform().worldPosition().y - height_) < labelRange;
    if (show)
    {
        // The point of the band straight ahead of the view, on the wall it looks toward.
        const glm::vec3 forward = camera->object().transform().worldRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        glm::vec2 across{forward.x, forward.z};
        // Dividing by the larger component lands on a square of half-width wallDistance, not a
        // circle: (0.3, 0.6) becomes (0.5, 1), then (16.75, 33.5) at 33.5. A view straight up or
        // down has no heading, so the +z side is used.
        const float reach = std::max(std::abs(across.x), std::abs(across.y));
        across = reach > 1e-4f ? across / reach * wallDistance : glm::vec2(0.0f, wallDistance);
        const glm::vec3 point{across.x, height_, across.y};
        const glm::vec2 screen = scene().input().screenSize;
        const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
        const auto at = worldToScreen(point, camera->projection(aspect) * camera->view(), screen);
        show = at.has_value() && at->depth <= 1.0f && at->pixel.x >= 0.0f && at->pixel.x <= screen.x &&
               at->pixel.y >= 0.0f && at->pixel.y <= screen.y;
        if (show)
        {
            const float scale = scene().system<UiSystem>().scaleFactor();
            // Flips y to count from the bottom, then divides by the canvas scale: pixel y 400 on a
            // 1080 high screen gives 680, which at scale 1.5 is 453.3, or 489.3 with the lift.
            const glm::vec2 fromLowerLeft{at->pixel.x, screen.y - at->pixel.y};
            widget->anchoredPosition = fromLowerLeft / std::max(scale, 1e-4f) + glm::vec2(0.0f, kLabelLift);
        }
    }
    // Calls setActive only when the state changes, not every frame.
    if (holder.activeSelf() != show)
        holder.setActive(show);
}
} // namespace deepshaft
