/*
 * Builds a tinted copy of the player's character and a depth label once, then replays the best
 * run's path with them. onStart calls build and leaves both hidden; from then on onAfterFrame
 * works out the time since the run began, decides visibility, asks the track for a sample and
 * moves this object, which carries the model as its child. The label lives on the canvas instead,
 * so placeLabel projects it there separately. The track must be set before onStart, because the
 * character and the label's depth are read from it just once.
 */
#include "replay/ReplayGhost.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/MathUtil.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include "persistence/SettingKeys.h"
#include "persistence/Settings.h"
#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <algorithm>

namespace deepshaft
{
void ReplayGhost::describe(ComponentSchema<ReplayGhost>& schema)
{
    schema.field("opacity", &ReplayGhost::opacity)
        .field("tint", &ReplayGhost::tint)
        .field("tintAmount", &ReplayGhost::tintAmount)
        .field("labelLift", &ReplayGhost::labelLift)
        .field("labelColor", &ReplayGhost::labelColor);
}

void ReplayGhost::onStart()
{
    // May return early and leave model_ or label_ empty, hence the checks before each is hidden.
    build();
    shown_ = false;
    object().setActive(true);
    if (model_)
        model_.setActive(false);
    if (label_)
        label_.setActive(false);
}

void ReplayGhost::build()
{
    // 1. The best run's character as the roster holds it, copied part by part, see-through and rim-lit.
    const PlayerController* player = PlayerController::instance;
    // With model_ left empty, onAfterFrame never finds the ghost fit to show.
    if (track_ == nullptr || track_->samples.empty() || player == nullptr)
        return;
    const SceneObject holder = player->object().child(0);
    SceneObject character = holder.child(track_->character);
    // A track whose character index has no child under the holder falls back to the first
    // character in the player's list.
    if (!character && !player->characterList.empty())
        character = holder.child(player->characterList.front());
    if (!character)
        return;
    model_ = scene().createObject("GhostModel", object());
    // The recorded positions are those of the player's root object, so the holder's own offset is
    // repeated here to put the copy where the character stood.
    model_.transform().setLocalPosition(holder.transform().localPosition());
    model_.transform().setLocalRotation(holder.transform().localRotation());
    model_.transform().setLocalScale(holder.transform().localScale());
    SceneObject copy = scene().createObject("GhostCharacter", model_);
    copyParts(character, copy);

    // 2. The label on the canvas: the best run's depth.
    const SceneObject canvas = scene().find("Canvas");
    // Without a canvas the ghost still runs, just without its label.
    if (!canvas)
        return;
    label_ = scene().createObject("GhostLabel", canvas);
    Widget& widget = scene().addComponent<Widget>(label_);
    widget.anchorMin = widget.anchorMax = glm::vec2(0.0f);
    widget.sizeDelta = {360.0f, 44.0f};
    widget.raycastTarget = false;
    Text& text = scene().addComponent<Text>(label_);
    text.text = "Best " + formatN2(track_->depthKm, scene().culture()) + " km";
    text.fontSize = 28.0f;
    text.color = labelColor;
    // The dark rim every light text of the game has, so the label reads over the cream floors too.
    text.outlineColor = {0.04f, 0.04f, 0.06f, 1.0f};
    text.outlineWidth = 3.0f;
}

// Walks the hierarchy recursively and takes over names, transforms, active flags and mesh
// renderers. Other components are left behind, so the copy has none of the original's behaviour.
void ReplayGhost::copyParts(SceneObject from, SceneObject to)
{
    to.transform().setLocalPosition(from.transform().localPosition());
    to.transform().setLocalRotation(from.transform().localRotation());
    to.transform().setLocalScale(from.transform().localScale());
    to.setActive(from.activeSelf());
    if (const MeshRenderer* part = from.component<MeshRenderer>())
    {
        MeshRenderer& ghost = scene().addComponent<MeshRenderer>(to);
        ghost.mesh = part->mesh;
        ghost.pattern = part->pattern;
        ghost.rimLit = true;
        // A copy of the list, so the tint and opacity below do not recolour the player's own
        // character.
        std::vector<Material> materials = part->materialArray();
        for (Material& m : materials)
        {
            // With the default amount of 0.45, a red of 1.0 against the tint's 0.75 gives 0.55 +
            // 0.3375 = 0.8875. The mix changes alpha too, so opacity has to be written after it.
            m.color = glm::mix(m.color, tint, tintAmount);
            m.color.a = opacity;
        }
        ghost.setMaterials(std::move(materials));
    }
    for (int i = 0; i < from.childCount(); ++i)
        copyParts(from.child(i), scene().createObject(from.child(i).name(), to));
}

void ReplayGhost::onAfterFrame()
{
    // 1. The run's clock starts at the player's first input, as the best run's did.
    const RunFlow* game = RunFlow::registered();
    const bool playing = game != nullptr && game->PlayerActive() && !game->GameOver();
    // Has to come before runOn_ is updated: the old value marks the first playing frame, and the
    // start clock is taken then.
    if (playing && !runOn_)
        runStartClock_ = scene().time().clock();
    // Once on, the run stays on while the player is inactive, as long as the game has started and
    // is not over. Otherwise regaining control would restart the ghost from the beginning.
    runOn_ = game != nullptr && (playing || (runOn_ && !game->GameOver() && game->GameStarted()));

    // 2. Shown during the run, while the best run lasted, unless the player switched it off.
    const Settings* settings = scene().findSystem<Settings>();
    const bool wanted = settings == nullptr || settings->get(settings::kGhost);
    const double since = scene().time().clock() - runStartClock_;
    const bool show = wanted && runOn_ && model_ && track_ != nullptr && since <= track_->seconds();
    // An unbuilt ghost never gets in here, since show requires model_ and shown_ starts false.
    if (show != shown_)
    {
        shown_ = show;
        model_.setActive(show);
    }
    if (!show)
    {
        // Checked apart from shown_, because placeLabel also switches the label by itself when it
        // leaves the screen.
        if (label_ && label_.activeSelf())
            label_.setActive(false);
        return;
    }

    // 3. Where the best run was at this time since its first input.
    const GhostSample at = track_->at(since);
    object().transform().setWorldPose(at.position, eulerDegrees({0.0f, at.yawDegrees, 0.0f}));
    placeLabel(at.position);
}

void ReplayGhost::placeLabel(glm::vec3 feet)
{
    if (!label_)
        return;
    Widget* widget = label_.component<Widget>();
    const Camera* camera = scene().system<SceneRenderState>().mainCamera();
    const glm::vec2 screen = scene().input().screenSize;
    // A zero screen height would divide by zero in the aspect ratio below.
    bool show = widget != nullptr && camera != nullptr && screen.y > 0.0f;
    if (show)
    {
        const auto at = worldToScreen(feet + glm::vec3(0.0f, labelLift, 0.0f),
                                      camera->projection(screen.x / screen.y) * camera->view(), screen);
        // Points without a projection, beyond the far plane or outside the screen hide the label,
        // while the model stays active.
        show = at.has_value() && at->depth <= 1.0f && at->pixel.x >= 0.0f && at->pixel.x <= screen.x &&
               at->pixel.y >= 0.0f && at->pixel.y <= screen.y;
        if (show)
        {
            const float scale = std::max(scene().system<UiSystem>().scaleFactor(), 1e-4f);
            // Pixels count down from the top and the canvas up from the bottom, in scaled units:
            // pixel (960, 180) on a 1080-high screen at scale 1.5 lands at (640, 600). The floor
            // on the scale prevents a division by zero.
            widget->anchoredPosition = glm::vec2(at->pixel.x, screen.y - at->pixel.y) / scale;
        }
    }
    if (label_.activeSelf() != show)
        label_.setActive(show);
}
} // namespace deepshaft
