/*
 * Draws charge as small images flying from a pad to a meter's icon. At the start the icons'
 * colours are remembered and the motes hidden; then each frame ages the flights, drops the
 * finished ones, sends new ones for charging meters and places the images. Flight i is drawn by
 * mote i, so when a flight ends the later ones move to other images, which is why position, size
 * and colour are all written again every frame. Outside active play the flights are dropped.
 */
#include "feedback/PadChargeFlow.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace deepshaft
{
namespace
{
constexpr std::size_t kMeters = 3;

// Walks the tree depth first, with `best` and `bestDistance` carried through the whole recursion.
// The strict comparison keeps the first of two equally near objects.
void nearestTagged(const SceneObject& o, const std::string& tag, glm::vec3 to, SceneObject& best, float& bestDistance)
{
    if (o.tag() == tag && o.activeInHierarchy())
    {
        const float d = glm::length(o.transform().worldPosition() - to);
        if (d < bestDistance)
        {
            bestDistance = d;
            best = o;
        }
    }
    for (int i = 0; i < o.childCount(); ++i)
        nearestTagged(o.child(i), tag, to, best, bestDistance);
}
} // namespace

void PadChargeFlow::describe(ComponentSchema<PadChargeFlow>& schema)
{
    schema.field("motes", &PadChargeFlow::motes)
        .field("targets", &PadChargeFlow::targets)
        .field("perSecond", &PadChargeFlow::perSecond)
        .field("flightSeconds", &PadChargeFlow::flightSeconds)
        .field("bow", &PadChargeFlow::bow)
        .field("startSize", &PadChargeFlow::startSize)
        .field("endSize", &PadChargeFlow::endSize);
}

// For a path from (0, 0) to (100, 0) with bow 10, t = 0.5 eases to 0.25 and gives about (25, 7.1);
// the full swing, (50, 10), comes at t of about 0.71.
glm::vec2 PadChargeFlow::along(glm::vec2 from, glm::vec2 to, float t, float bow)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const float eased = t * t; // leaves the pad gently and speeds into the meter
    const glm::vec2 span = to - from;
    const float length = glm::length(span);
    // A path of almost no length has no direction to turn sideways, so it gets no bow instead of a
    // division by zero.
    const glm::vec2 side = length > 1e-3f ? glm::vec2(-span.y, span.x) / length : glm::vec2(0.0f);
    // A sine swing: none at either end, the whole bow at the middle.
    return from + span * eased + side * (bow * std::sin(3.14159265f * eased));
}

void PadChargeFlow::onStart()
{
    for (const SceneObject& target : targets)
    {
        // A target without an image still adds an entry, white, so that colours_ keeps the same
        // index as the meters.
        const Image* image = target ? target.component<Image>() : nullptr;
        colours_.push_back(image != nullptr ? image->color : glm::vec4(1.0f));
    }
    hideAll();
}

void PadChargeFlow::hideAll()
{
    for (SceneObject& mote : motes)
        if (mote && mote.activeSelf())
            mote.setActive(false);
}

SceneObject PadChargeFlow::nearestPad(int meter, glm::vec3 to) const
{
    // Stays empty when no active object carries the tag; the caller then starts the motes at the
    // character's feet. Meter 0 looks for "Resource1".
    SceneObject best;
    float bestDistance = std::numeric_limits<float>::max();
    const std::string tag = "Resource" + std::to_string(meter + 1);
    for (const SceneObject& root : scene().roots())
        nearestTagged(root, tag, to, best, bestDistance);
    return best;
}

void PadChargeFlow::onAfterFrame()
{
    const RunFlow* game = RunFlow::registered();
    const PlayerController* player = PlayerController::instance;
    const Camera* camera = scene().system<SceneRenderState>().mainCamera();
    const bool playing = game != nullptr && player != nullptr && camera != nullptr && game->GameStarted() &&
                         !game->GameOver() && !game->Pause() && player->meters.health > 0.0f;
    if (!playing)
    {
        flights_.clear();
        // A meter still charging when play resumes therefore counts as newly charging, and its pad
        // is looked up again.
        charging_.fill(false);
        hideAll();
        return;
    }
    const float dt = scene().time().deltaTime();
    const glm::vec3 feet = player->object().transform().worldPosition();

    // 1. Age the motes in flight; those at their meter are done.
    for (Flight& f : flights_)
        f.age += dt;
    // Ageing and removal come before sending, so freed motes can be used this frame and a new one
    // is first drawn at age 0, on its pad.
    flights_.erase(
        std::remove_if(flights_.begin(), flights_.end(), [this](const Flight& f) { return f.age >= flightSeconds; }),
        flights_.end());

    // 2. Each meter that charges and has room sends motes from its pad, as many a second as asked.
    for (std::size_t m = 0; m < kMeters && m < targets.size(); ++m)
    {
        const bool charging = player->meters.gain[m] && player->meters.level[m] < Meters::kFull;
        // The search walks the whole scene, so it runs only on the frame a charge begins; the pad
        // found is kept until the charge stops.
        if (charging && !charging_[m])
        {
            pads_[m] = nearestPad(static_cast<int>(m), feet);
            owed_[m] = 1.0f; // the first mote leaves at once
        }
        charging_[m] = charging;
        if (!charging)
            continue;
        // At 10 a second a frame of 0.05 s adds 0.5, so a mote leaves every second frame, whatever
        // the frame rate does to single steps.
        owed_[m] += perSecond * dt;
        // The held pad may be destroyed during the charge, hence the check before its position is
        // read.
        const glm::vec3 from = pads_[m] && pads_[m].alive() ? pads_[m].transform().worldPosition() : feet;
        // Flights never outnumber the motes, so each has an image to draw it.
        while (owed_[m] >= 1.0f && flights_.size() < motes.size())
        {
            owed_[m] -= 1.0f;
            const float side = (sent_[m] % 2 == 0) ? 1.0f : -1.0f;
            flights_.push_back({static_cast<int>(m), from, 0.0f, side});
            ++sent_[m];
        }
        owed_[m] = std::min(owed_[m], 1.0f); // a full pool skips motes rather than bunching them later
    }

    // 3. Each mote drawn where it is between its pad, as this frame shows it, and its meter.
    const glm::vec2 screen = scene().input().screenSize;
    const UiSystem& ui = scene().system<UiSystem>();
    const float scale = std::max(ui.scaleFactor(), 1e-4f);
    const glm::mat4 viewProjection = camera->projection(screen.x / std::max(screen.y, 1.0f)) * camera->view();
    for (std::size_t i = 0; i < motes.size(); ++i)
    {
        SceneObject mote = motes[i];
        Widget* widget = mote ? mote.component<Widget>() : nullptr;
        bool shown = false;
        if (i < flights_.size() && widget != nullptr)
        {
            const Flight& f = flights_[i];
            const auto seen = worldToScreen(f.from, viewProjection, screen);
            const glm::vec2 to = ui.screenCenterOf(targets[static_cast<std::size_t>(f.meter)]);
            // A mote whose pad does not project or whose target has no valid place is hidden, but
            // its flight goes on ageing.
            if (seen && to.x >= 0.0f)
            {
                // Screen pixels from the top left to the canvas's lower left.
                const glm::vec2 start{seen->pixel.x, screen.y - seen->pixel.y};
                const float t = f.age / std::max(flightSeconds, 1e-3f);
                // The path is worked out in screen pixels and then divided into canvas units: at
                // scale 2 a bow of 140 swings 280 screen pixels, which is 140 again on the canvas.
                widget->anchoredPosition = along(start, to, t, bow * scale * f.side) / scale;
                widget->sizeDelta = glm::vec2(startSize + (endSize - startSize) * t);
                if (Image* image = mote.component<Image>())
                {
                    const glm::vec4 colour = colours_[static_cast<std::size_t>(f.meter)];
                    // A little lighter as it leaves the pad, the meter's own colour as it arrives.
                    image->color = glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(1.0f), 0.35f * (1.0f - t)), 1.0f);
                }
                shown = true;
            }
        }
        if (mote && mote.activeSelf() != shown)
            mote.setActive(shown);
    }
}
} // namespace deepshaft
