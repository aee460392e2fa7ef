// Depth and progress: stages 5 (instructions and scoreboard), 6 (depth text), 8 (new record),
// 17 (character unlocks), 19 (levels and fog), and the fog routine.
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/Text.h"

#include "player/DepthRules.h"
#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace deepshaft
{
namespace
{
// The unlock flag that each record threshold of kUnlockRecordKm sets, in the same order.
constexpr bool PlayerController::*kUnlockFlags[] = {
    &PlayerController::pirateUnlocked,    &PlayerController::santaUnlocked,       &PlayerController::hipsterUnlocked,
    &PlayerController::wizardUnlocked,    &PlayerController::cowboyUnlocked,      &PlayerController::vikingUnlocked,
    &PlayerController::doctorUnlocked,    &PlayerController::agile_coachUnlocked, &PlayerController::sumoUnlocked,
    &PlayerController::astronautUnlocked, &PlayerController::ninjaUnlocked};
static_assert(std::size(kUnlockFlags) == kUnlockRecordKm.size());

constexpr float kRecordBannerSeconds = 2.1f;
constexpr float kRecordSoundSeconds = 0.1f; // after it the record sound never plays again in the run
constexpr float kUnlockBannerSeconds = 3.0f;
constexpr float kUnlockSoundSeconds = 5.0f; // no second unlock sound within this time
} // namespace

void PlayerController::showPanels()
{
    const RunFlow& game = *RunFlow::registered();
    announcements.showPanels(game.Pause(), game.PlayerActive());
}

void PlayerController::showDepth()
{
    depth.conversionToKM = depthKm(position().y);
    if (Text* text = announcements.scoreText.get())
        text->text = depthText(depth.conversionToKM, scene().culture());
}

void PlayerController::checkRecord()
{
    // Every frame below the old record is a new-record frame; the banner shows only until its first
    // announcement has run out, and never before a first run has ended.
    if (depth.conversionToKM >= recordScore)
        return;
    recordScore = depth.conversionToKM;
    if (announcements.recordAnnounced || !gamesPlayed)
        return;
    showBanner(announcements.announceRecord, kRecordBannerSeconds, &announcements.recordAnnounced);
    playGuarded(announcements.soundClipAnnounce, announcements.soundRecordPlayed, kRecordSoundSeconds, true);
}

void PlayerController::unlockCharacters()
{
    const RunFlow* game = RunFlow::registered();
    if (game == nullptr || !game->PlayerActive())
        return;
    // Rows unlocked in the same frame share the banner, and the sound guard lets only the first play.
    for (std::size_t row = 0; row < kUnlockRecordKm.size(); ++row)
    {
        bool& unlocked = this->*kUnlockFlags[row];
        if (recordScore > kUnlockRecordKm[row] || unlocked)
            continue;
        unlocked = true;
        showBanner(announcements.announceUnlocked, kUnlockBannerSeconds);
        playGuarded(announcements.soundClipUnlock, announcements.soundUnlockPlayed, kUnlockSoundSeconds, false);
    }
}

void PlayerController::advanceLevels()
{
    // Each frame below a row's height shows its scenery again, but its fog fade starts only once in a run: the
    // first frame below it. Rows are walked from the top, so when one fall passes several levels in a frame the
    // deepest row starts last and its fade is the one that shows.
    const float y = position().y;
    for (std::size_t row = 0; row < kLevelRows.size(); ++row)
    {
        if (!(y < kLevelRows[row].yBelow))
            continue;
        const std::uint32_t rowBit = 1u << row;
        if ((depth.levelFadesStarted & rowBit) == 0)
        {
            depth.levelFadesStarted |= rowBit;
            depth.startColorIndex = kLevelRows[row].startColorIndex;
            depth.endColorIndex = kLevelRows[row].endColorIndex;
            ChangeFogColor();
        }
        for (SceneObject& scenery : depth.levels[row])
            scenery.setActive(true);
    }
}

TimedRoutine PlayerController::ChangeFogColor()
{
    // The colours are copied when the fade starts. A fade started later belongs to a deeper level, so it takes
    // the fog over and this one stops writing.
    const std::uint32_t fade = ++depth.fogFadesStarted;
    float ElapsedTime = 0.0f;
    const float TotalTime = kFogFadeSeconds;
    SceneRenderState& render = scene().system<SceneRenderState>();
    const GameTime& time = scene().time();
    auto poolColor = [&](int index)
    {
        // A pool too short for the row keeps the fog as it is at that end of the fade.
        return index >= 0 && static_cast<std::size_t>(index) < depth.fogColorPool.size()
                   ? depth.fogColorPool[static_cast<std::size_t>(index)]
                   : render.fog.color;
    };
    const glm::vec4 startColor = poolColor(depth.startColorIndex);
    const glm::vec4 endColor = poolColor(depth.endColorIndex);

    while (ElapsedTime < TotalTime && fade == depth.fogFadesStarted)
    {
        ElapsedTime += time.deltaTime();
        const float t = std::clamp(ElapsedTime / TotalTime, 0.0f, 1.0f);
        const glm::vec4 blend = startColor * (1.0f - t) + endColor * t; // exactly the end colour at t = 1
        render.fog.color = blend;
        if (MeshRenderer* fogRenderer = groundFogRenderer())
            fogRenderer->setColor(blend);
        co_await nextFrame();
    }
}

MeshRenderer* PlayerController::groundFogRenderer()
{
    // A renderer found in this frame stays valid to the frame's end, when destroyed objects are freed.
    const std::uint64_t frame = scene().time().frameIndex();
    if (frame != groundFogFrame_)
    {
        groundFogFrame_ = frame;
        groundFogRenderer_ = depth.groundFog.component<MeshRenderer>();
    }
    return groundFogRenderer_;
}
} // namespace deepshaft
