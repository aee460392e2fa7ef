// Health and the three resource meters: stages 10, 12, 15, 16 and 18 of the frame step, what the resource
// pads do on contact (charging, riding, looks, banners, the charging sound) and the pad routines.
#include "platform/audio/AudioSource.h"
#include "platform/core/Assert.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/ui/Slider.h"

#include "player/PlayerController.h"
#include "run/RunFlow.h"

namespace deepshaft
{
namespace
{
constexpr float kMeterFull = Meters::kFull;
constexpr float kMeterEmpty = Meters::kEmpty;

// The drain rates step up with depth, but only while the first meter is at least this full.
constexpr float kRateChangeMinResource1 = 45.0f;

// Seconds of game time a meter keeps charging after the character steps off its zone.
constexpr float kChargeAfterLeaving = 1.5f;
// Seconds of game time a charging banner stays up.
constexpr float kBannerTime = 1.0f;

// Pads are numbered 1 to 3; the meters' arrays count from 0.
std::size_t slot(int pad)
{
    DS_ASSERT(pad >= 1 && pad <= Meters::kCount, "pads are numbered 1 to 3");
    return static_cast<std::size_t>(pad - 1);
}

void setOutline(SceneObject target, bool on)
{
    if (auto* outline = target.component<OutlineHighlight>())
        outline->setEnabled(on);
}

void showValue(const Ref<Slider>& bar, float value)
{
    if (Slider* slider = bar.get())
        slider->setValue(value);
}
} // namespace

// --- Frame stages

// Stage 10: the sliders show the meters as the previous frame's clamps left them.
void PlayerController::showMeters()
{
    showValue(meters.healthBar, meters.health);
    for (std::size_t m = 0; m < Meters::kCount; ++m)
        showValue(meters.bars[m], meters.level[m]);
}

// Stage 12: an empty resource meter takes all health; health itself never drains.
void PlayerController::healthFromMeters()
{
    if (const int empty = meters.firstEmpty(); empty != 0)
    {
        hazards.recordRunEnd(meterEnd(empty));
        meters.health = kMeterEmpty;
    }
    else if (meters.health >= kMeterFull)
        meters.health = kMeterFull;
}

// Stage 15: meters drain while the player is in control and recharge on their pads.
void PlayerController::drainAndRecharge()
{
    const RunFlow* game = RunFlow::registered();
    if (game == nullptr || !game->PlayerActive())
        return;

    const float dt = frameTime();
    // 1. Drain every meter that is not charging.
    for (std::size_t m = 0; m < Meters::kCount; ++m)
        if (!meters.gain[m])
            meters.level[m] -= meters.rate[m] * dt;
    // 2. Recharge every charging meter; it may pass 100 by one step until the clamps below.
    for (std::size_t m = 0; m < Meters::kCount; ++m)
        if (meters.gain[m] && meters.level[m] <= kMeterFull)
            meters.level[m] += meters.generalIncreaseRate * dt;
}

// Stage 16: the resource meters stay within 0 to 100 (health is left alone).
void PlayerController::clampMeters()
{
    for (float& value : meters.level)
    {
        if (value >= kMeterFull)
            value = kMeterFull;
        if (value <= kMeterEmpty)
            value = kMeterEmpty;
    }
}

// Stage 18: deeper bands drain faster. Each band test stands alone, so a failed test keeps the rates of
// the last band passed; at exactly -1500 neither of the first two bands applies.
void PlayerController::ratesByDepth()
{
    const float y = position().y;
    const bool charged = meters.level[0] >= kRateChangeMinResource1;
    auto setRates = [this](float rate) { meters.rate.fill(rate); };
    if (y < -750.0f && y > -1500.0f && charged)
        setRates(9.0f);
    if (y < -1500.0f && y > -8000.0f && charged)
        setRates(10.0f);
    if (y < -8000.0f && charged)
        setRates(11.0f);
}

// --- Pad looks

// A pad shows its shared slot-0 material and its own slot-1 material, from the charging or the resting set.
// The renderer's array is copied into `mats`, changed there and handed back.
void PlayerController::setPadLook(SceneObject padBody, int pad, bool charging)
{
    const std::vector<Material>& looks = charging ? meters.newMaterials : meters.oldMaterials;
    MeshRenderer* renderer = padBody.child(0).component<MeshRenderer>();
    // A pad without a renderer or a scene without the four looks keeps the look it has.
    if (renderer == nullptr || looks.size() < 4)
        return;

    meters.mats = renderer->materialArray();
    if (meters.mats.size() < 2)
        meters.mats.resize(2);
    meters.mats[0] = looks[3];
    meters.mats[1] = looks[slot(pad)];
    renderer->setMaterials(meters.mats);
}

// --- Contacts with the pads

// Entering a pad body moves the highlight from the surfaces lit so far to the pad itself.
void PlayerController::padBodyEntered(SceneObject padBody)
{
    for (const SceneObject& lit : hitObject)
        setOutline(lit, false);
    setOutline(padBody, true);
}

// Entering a charging zone (after the aim and the launches): a banner, and the charging sound once.
void PlayerController::chargingZoneEntered(int pad)
{
    // A full meter has nothing to charge: no banner, no sound.
    if (meters.level[slot(pad)] >= kMeterFull)
        return;

    meters.chargeBanners[slot(pad)].setActive(true);
    const RunFlow* game = RunFlow::registered();
    if (!meters.soundFXplayed && game != nullptr && game->soundIsOn() && !game->GameOver())
    {
        if (audioSource != nullptr)
            audioSource->playOneShot(meters.soundClipFX);
        meters.soundFXplayed = true;
    }
}

// Each physics step inside a charging zone while the player is in control.
void PlayerController::chargingZoneStayed(int pad)
{
    meters.gain[slot(pad)] = true;
    // A full meter keeps restarting the banner timer, which also re-arms the charging sound.
    if (meters.level[slot(pad)] == kMeterFull)
        delayRsrcAnnounce(pad);
}

// Leaving a charging zone (after the decoy switch): the banner goes and charging stops 1.5 s later.
void PlayerController::chargingZoneLeft(int pad)
{
    delayRsrcAnnounce(pad);
    delayResource(pad);
}

// Each physics step on a pad body while the player is in control: the pad glows while it charges and
// carries the character.
void PlayerController::padBodyStayed(SceneObject padBody, int pad)
{
    if (meters.level[slot(pad)] < kMeterFull)
        setPadLook(padBody, pad, true);
    object().setParent(padBody, true);
    if (meters.level[slot(pad)] == kMeterFull)
        setPadLook(padBody, pad, false);
}

// Stepping off a pad body: no highlight, no riding, the resting look, and the charging sound re-armed.
void PlayerController::padBodyLeft(SceneObject padBody, int pad)
{
    setOutline(padBody, false);
    object().detachFromParent(true);
    setPadLook(padBody, pad, false);
    meters.soundFXplayed = false;
}

// --- Routines

TimedRoutine PlayerController::delayResource(int pad)
{
    co_await waitSeconds(kChargeAfterLeaving);
    meters.gain[slot(pad)] = false;
}

TimedRoutine PlayerController::delayRsrcAnnounce(int pad)
{
    co_await waitSeconds(kBannerTime);
    meters.chargeBanners[slot(pad)].setActive(false);
    meters.soundFXplayed = false;
}
} // namespace deepshaft
