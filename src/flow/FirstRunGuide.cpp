/*
 * Shows one hint after another and hides each for good once its action is noticed. The settings
 * hold the only record of what is done, and every decision asks them through seen(). Each frame
 * first marks what the player has just done and then decides what to show, so a hint disappears in
 * the frame its action happens. The stick comes first; the jump and pad hints wait for it. Pads
 * are gathered by tag at the start, and the nearest suitable one carries the line.
 */
#include "flow/FirstRunGuide.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include "persistence/SettingKeys.h"
#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <limits>

namespace deepshaft
{
namespace
{
// These are the names stored in the settings. Index k means the same colour here, in kPadLines, in
// pads_ and in chargeBanners.
const char* const kPadGuides[3] = {"pad1", "pad2", "pad3"};
// The pad line keeps to the screen's middle band (fractions of its height), clear of the depth board and
// the banners above and the controls below.
constexpr float kLowest = 0.4f;
constexpr float kHighest = 0.7f;
const char* const kPadLines[3] = {"Step on green to refill G", "Step on blue to refill B",
                                  "Step on yellow to refill Y"};

// "Resource1" goes into list 0, and so on. Inactive objects are collected too, since whether a pad
// is active is tested each time the line is placed.
void collectTagged(const SceneObject& o, std::array<std::vector<SceneObject>, 3>& out)
{
    for (int k = 0; k < 3; ++k)
        if (o.tag() == "Resource" + std::to_string(k + 1))
            out[static_cast<std::size_t>(k)].push_back(o);
    for (int i = 0; i < o.childCount(); ++i)
        collectTagged(o.child(i), out);
}
} // namespace

void FirstRunGuide::describe(ComponentSchema<FirstRunGuide>& schema)
{
    schema.field("stickMark", &FirstRunGuide::stickMark)
        .field("jumpMark", &FirstRunGuide::jumpMark)
        .field("padMark", &FirstRunGuide::padMark)
        .field("chargeBanners", &FirstRunGuide::chargeBanners)
        .field("meterWords", &FirstRunGuide::meterWords)
        .field("padRange", &FirstRunGuide::padRange)
        .field("padLift", &FirstRunGuide::padLift);
}

bool FirstRunGuide::seen(const std::string& guide) const
{
    return scene().system<Settings>().has(settings::kGuidesSeen, guide);
}

void FirstRunGuide::markSeen(const std::string& guide)
{
    // Callers may report the same action every frame; the check keeps each name from being added
    // twice.
    if (!seen(guide))
        scene().system<Settings>().add(settings::kGuidesSeen, guide);
}

void FirstRunGuide::show(SceneObject o, bool shown)
{
    // Accepts an empty object, and calls setActive only on a real change.
    if (o && o.activeSelf() != shown)
        o.setActive(shown);
}

void FirstRunGuide::onStart()
{
    for (const SceneObject& root : scene().roots())
        collectTagged(root, pads_);
}

void FirstRunGuide::onAfterFrame()
{
    const RunFlow* game = RunFlow::registered();
    const PlayerController* player = PlayerController::instance;
    const bool inRun = game != nullptr && player != nullptr && game->GameStarted() && !game->GameOver() &&
                       !game->Pause() && player->meters.health > 0.0f;

    // 1. The stick: done the first time the thumb steers with it.
    const Joystick* stick = player != nullptr ? player->movement.ctrlJoystick.get() : nullptr;
    // A thumb merely resting on the stick does not count: the direction must be longer than 0.3.
    if (stick != nullptr && stick->held() && glm::length(stick->direction()) > 0.3f)
        markSeen("stick");
    show(stickMark, inRun && !seen("stick") && stick != nullptr && stick->object().activeInHierarchy());

    // 2. The jump: done at the first jump.
    if (player != nullptr && (player->movement.jump || player->movement.jumpCount > 0))
        markSeen("jump");
    show(jumpMark, inRun && game->PlayerActive() && seen("stick") && !seen("jump"));

    // 3. Each colour is done once it charges.
    for (std::size_t k = 0; k < 3 && k < chargeBanners.size(); ++k)
        if (chargeBanners[k] && chargeBanners[k].activeSelf())
            markSeen(kPadGuides[k]);
    // One mark at a time: the pads' lines wait for the stick's mark to be done.
    placePadMark(inRun && game->PlayerActive() && seen("stick"));

    // The words stay beside all the meters until the last of the three colours has charged, not
    // one by one.
    bool padsToCome = false;
    for (const char* guide : kPadGuides)
        padsToCome = padsToCome || !seen(guide);
    for (const SceneObject& word : meterWords)
        show(word, padsToCome);
}

// Looks through the pads of every colour not yet done. Each nearer pad that is in view overwrites
// the text and the place, so what remains at the end belongs to the nearest one.
void FirstRunGuide::placePadMark(bool playing)
{
    Text* text = padMark.get();
    if (text == nullptr)
        return;
    Widget* widget = text->object().component<Widget>();
    const Camera* camera = scene().system<SceneRenderState>().mainCamera();
    bool shown = false;
    if (playing && widget != nullptr && camera != nullptr)
    {
        // `playing` must be true only while a player exists, as the caller ensures; the instance
        // is not tested again here.
        const glm::vec3 from = PlayerController::instance->object().transform().worldPosition();
        const glm::vec2 screen = scene().input().screenSize;
        const glm::mat4 viewProjection = camera->projection(screen.x / std::max(screen.y, 1.0f)) * camera->view();
        // Starting at padRange makes one comparison serve as both range limit and search: with 60,
        // a pad at 40 is taken and lowers the limit, and one at 45 is then passed over.
        float nearest = padRange;
        for (std::size_t k = 0; k < 3; ++k)
        {
            if (seen(kPadGuides[k]))
                continue;
            for (const SceneObject& pad : pads_[k])
            {
                if (!pad || !pad.activeInHierarchy())
                    continue;
                const glm::vec3 at = pad.transform().worldPosition();
                const float distance = glm::length(at - from);
                if (distance >= nearest)
                    continue;
                const auto seenAt = worldToScreen(at, viewProjection, screen);
                if (!seenAt || seenAt->pixel.x < 0.0f || seenAt->pixel.y < 0.0f || seenAt->pixel.x > screen.x ||
                    seenAt->pixel.y > screen.y)
                    continue;
                // Lowered only after the view test, so a closer pad off the screen does not keep
                // out a farther one that can be seen.
                nearest = distance;
                shown = true;
                text->text = kPadLines[k];
                // Over the pad, kept whole on any screen: anchored at the pad's place as a fraction of the
                // screen with the pivot at the same fraction, so the line slides inward near an edge.
                const float scale = std::max(scene().system<UiSystem>().scaleFactor(), 1e-4f);
                // Pixels count from the top, the canvas from the bottom. On a 1000 by 2000 screen
                // at scale 2, a pad at pixel (950, 1500) is 500 up, plus 140 of lift: 640 / 2000 =
                // 0.32, raised to 0.4. The x fraction is 0.95, so nearly all of the line lies to
                // the left of that point.
                const glm::vec2 place = glm::clamp(
                    (glm::vec2(seenAt->pixel.x, screen.y - seenAt->pixel.y) + glm::vec2(0.0f, padLift * scale)) /
                        glm::max(screen, glm::vec2(1.0f)),
                    glm::vec2(0.0f, kLowest), glm::vec2(1.0f, kHighest));
                widget->anchorMin = place;
                widget->anchorMax = place;
                widget->setPivot(place);
                widget->anchoredPosition = glm::vec2(0.0f);
            }
        }
    }
    // Reached on every path with a text, so the line is also hidden when play stops or no pad
    // qualifies.
    show(text->object(), shown);
}
} // namespace deepshaft
