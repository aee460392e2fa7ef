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
constexpr float kMeterFull = 100.0f;
constexpr float kMeterEmpty = 0.0f;

// The drain rates step up with depth, but only while the first meter is at least this full.
constexpr float kRateChangeMinResource1 = 45.0f;

// Seconds of game time a meter keeps charging after the character steps off its zone.
constexpr float kChargeAfterLeaving = 1.5f;
// Seconds of game time a charging banner stays up.
constexpr float kBannerTime = 1.0f;

float& meter(PlayerController& p, int pad)
{
    return pad == 1 ? p.resource1 : pad == 2 ? p.resource2 : p.resource3;
}

float drainRate(const PlayerController& p, int pad)
{
    return pad == 1 ? p.resource1Rate : pad == 2 ? p.resource2Rate : p.resource3Rate;
}

bool& gainFlag(PlayerController& p, int pad)
{
    return pad == 1 ? p.resource1Gain : pad == 2 ? p.resource2Gain : p.resource3Gain;
}

SceneObject& chargeBanner(PlayerController& p, int pad)
{
    return pad == 1 ? p.announceRsrc1Charge : pad == 2 ? p.announceRsrc2Charge : p.announceRsrc3Charge;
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
    showValue(healthBar, health);
    showValue(resource1Bar, resource1);
    showValue(resource2Bar, resource2);
    showValue(resource3Bar, resource3);
}

// Stage 12: an empty resource meter takes all health; health itself never drains.
void PlayerController::healthFromMeters()
{
    if (resource1 <= kMeterEmpty || resource2 <= kMeterEmpty || resource3 <= kMeterEmpty)
    {
        recordRunEnd(meterEnd(resource1 <= kMeterEmpty ? 1 : resource2 <= kMeterEmpty ? 2 : 3));
        health = kMeterEmpty;
    }
    else if (health >= kMeterFull)
        health = kMeterFull;
}

// Stage 15: meters drain while the player is in control and recharge on their pads.
void PlayerController::drainAndRecharge()
{
    const RunFlow* game = RunFlow::registered();
    if (game == nullptr || !game->PlayerActive())
        return;

    const float dt = frameTime();
    // 1. Drain every meter that is not charging.
    for (int pad = 1; pad <= 3; ++pad)
        if (!gainFlag(*this, pad))
            meter(*this, pad) -= drainRate(*this, pad) * dt;
    // 2. Recharge every charging meter; it may pass 100 by one step until the clamps below.
    for (int pad = 1; pad <= 3; ++pad)
        if (gainFlag(*this, pad) && meter(*this, pad) <= kMeterFull)
            meter(*this, pad) += generalIncreaseRate * dt;
}

// Stage 16: the resource meters stay within 0 to 100 (health is left alone).
void PlayerController::clampMeters()
{
    for (int pad = 1; pad <= 3; ++pad)
    {
        float& value = meter(*this, pad);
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
    const bool charged = resource1 >= kRateChangeMinResource1;
    auto setRates = [this](float rate)
    {
        resource1Rate = rate;
        resource2Rate = rate;
        resource3Rate = rate;
    };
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
    DS_ASSERT(pad >= 1 && pad <= 3, "pads are numbered 1 to 3");
    const std::vector<Material>& looks = charging ? newMaterials : oldMaterials;
    MeshRenderer* renderer = padBody.child(0).component<MeshRenderer>();
    // A pad without a renderer or a scene without the four looks keeps the look it has.
    if (renderer == nullptr || looks.size() < 4)
        return;

    mats = renderer->materialArray();
    if (mats.size() < 2)
        mats.resize(2);
    mats[0] = looks[3];
    mats[1] = looks[static_cast<std::size_t>(pad - 1)];
    renderer->setMaterials(mats);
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
    DS_ASSERT(pad >= 1 && pad <= 3, "pads are numbered 1 to 3");
    // A full meter has nothing to charge: no banner, no sound.
    if (meter(*this, pad) >= kMeterFull)
        return;

    chargeBanner(*this, pad).setActive(true);
    const RunFlow* game = RunFlow::registered();
    if (!soundFXplayed && game != nullptr && game->soundIsOn() && !game->GameOver())
    {
        if (audioSource != nullptr)
            audioSource->playOneShot(soundClipFX);
        soundFXplayed = true;
    }
}

// Each physics step inside a charging zone while the player is in control.
void PlayerController::chargingZoneStayed(int pad)
{
    gainFlag(*this, pad) = true;
    // A full meter keeps restarting the banner timer, which also re-arms the charging sound.
    if (meter(*this, pad) == kMeterFull)
    {
        if (pad == 1)
            delayRsrcAnnounce1();
        else if (pad == 2)
            delayRsrcAnnounce2();
        else
            delayRsrcAnnounce3();
    }
}

// Leaving a charging zone (after the decoy switch): the banner goes and charging stops 1.5 s later.
void PlayerController::chargingZoneLeft(int pad)
{
    if (pad == 1)
    {
        delayRsrcAnnounce1();
        delayResource1();
    }
    else if (pad == 2)
    {
        delayRsrcAnnounce2();
        delayResource2();
    }
    else
    {
        delayRsrcAnnounce3();
        delayResource3();
    }
}

// Each physics step on a pad body while the player is in control: the pad glows while it charges and
// carries the character.
void PlayerController::padBodyStayed(SceneObject padBody, int pad)
{
    if (meter(*this, pad) < kMeterFull)
        setPadLook(padBody, pad, true);
    object().setParent(padBody, true);
    if (meter(*this, pad) == kMeterFull)
        setPadLook(padBody, pad, false);
}

// Stepping off a pad body: no highlight, no riding, the resting look, and the charging sound re-armed.
void PlayerController::padBodyLeft(SceneObject padBody, int pad)
{
    setOutline(padBody, false);
    object().detachFromParent(true);
    setPadLook(padBody, pad, false);
    soundFXplayed = false;
}

// --- Routines

TimedRoutine PlayerController::delayResource1()
{
    co_await waitSeconds(kChargeAfterLeaving);
    resource1Gain = false;
}

TimedRoutine PlayerController::delayResource2()
{
    co_await waitSeconds(kChargeAfterLeaving);
    resource2Gain = false;
}

TimedRoutine PlayerController::delayResource3()
{
    co_await waitSeconds(kChargeAfterLeaving);
    resource3Gain = false;
}

TimedRoutine PlayerController::delayRsrcAnnounce1()
{
    co_await waitSeconds(kBannerTime);
    announceRsrc1Charge.setActive(false);
    soundFXplayed = false;
}

TimedRoutine PlayerController::delayRsrcAnnounce2()
{
    co_await waitSeconds(kBannerTime);
    announceRsrc2Charge.setActive(false);
    soundFXplayed = false;
}

TimedRoutine PlayerController::delayRsrcAnnounce3()
{
    co_await waitSeconds(kBannerTime);
    announceRsrc3Charge.setActive(false);
    soundFXplayed = false;
}
} // namespace deepshaft
