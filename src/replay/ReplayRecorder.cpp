#include "replay/ReplayRecorder.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/UiSystem.h"

#include "player/PlayerController.h"
#include "replay/RunReading.h"

#include <algorithm>

namespace deepshaft
{
ReplayRecorder::ReplayRecorder(Scene& scene, Engine& engine, std::uint64_t sceneHash, CarryOver carryOver,
                               RunEnded onRunEnded)
    : scene_(scene), engine_(engine), sceneHash_(sceneHash), carryOver_(std::move(carryOver)),
      onRunEnded_(std::move(onRunEnded))
{
    scene_.system<UiSystem>().setCallObserver(
        [this](const Binding& b)
        {
            // A jump reaches the recording through the player's input, whichever control made it.
            if (b.className != "PlayerController" || b.operation != "Jump")
                noteCall(b.className + "." + b.operation + "@" + b.target.name());
        });
}

ReplayRecorder::~ReplayRecorder()
{
    scene_.system<UiSystem>().setCallObserver({});
    if (PlayerController* player = PlayerController::instance; player != nullptr && player == hooked_)
        player->input.setRecorder({});
}

void ReplayRecorder::noteCall(const std::string& name)
{
    if (!frameOpen_)
        return;
    std::vector<std::string>& controls = file_.replay.controls;
    auto it = std::find(controls.begin(), controls.end(), name);
    if (it == controls.end())
    {
        // A name no recording can hold, or more controls than a scene has: this scene's frames are not kept.
        const bool printable = std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7F; });
        if (controls.size() >= kReplayMaxControls || name.size() > kReplayMaxControlName || !printable)
        {
            discard();
            return;
        }
        it = controls.insert(controls.end(), name);
    }
    frame_.calls.push_back(static_cast<std::uint16_t>(it - controls.begin()));
}

void ReplayRecorder::playerInput(const PlayerInput& input)
{
    if (!frameOpen_)
        return;
    frame_.stickH = input.move.x;
    frame_.stickV = input.move.y;
    frame_.lookX = input.look.x;
    frame_.jump = input.jump;
}

void ReplayRecorder::sceneLoading()
{
    // 1. The frame that asked for the load ends with it; a run going on in it ends there, left for the menu.
    if (frameOpen_)
        takeFrame();
    if (started_)
        endRun(ReplayEnd::Quit);
    // 2. A fresh recording from the state the new scene starts with, and its own player.
    beginRecording();
    hooked_ = nullptr;
}

void ReplayRecorder::beginRecording()
{
    file_ = ReplayFile{};
    track_ = GhostTrack{};
    started_ = false;
    frameOpen_ = false;
    deepestKm_ = 0.0f;
    recording_ = true;
    ReplayHeader& h = file_.replay.header;
    h.sceneHash = sceneHash_;
    h.seed = scene_.random().seed();
    ReplayStart& s = h.start;
    s.gameClock = scene_.time().clock();
    s.realClock = scene_.time().realClock();
    s.frameIndex = scene_.time().frameIndex();
    s.timeScale = scene_.time().timeScale();
    s.physicsBacklog = engine_.physicsBacklog();
    s.randomDraws = scene_.random().draws();
    if (carryOver_)
        carryOver_(s);
}

void ReplayRecorder::frameStarting(float realSeconds)
{
    if (!recording_)
        return;
    frame_ = ReplayFrame{};
    frame_.frameSeconds = realSeconds;
    frameOpen_ = true;
    // Each scene's player hands over its input once a frame.
    PlayerController* player = PlayerController::instance;
    if (player != nullptr && player != hooked_)
    {
        player->input.setRecorder([this](const PlayerInput& input) { playerInput(input); });
        hooked_ = player;
    }
}

void ReplayRecorder::frameEnded()
{
    if (frameOpen_)
        takeFrame();
}

void ReplayRecorder::takeFrame()
{
    frameOpen_ = false;
    // 1. The frame as the player's input and the controls gave it.
    const std::uint32_t index = file_.replay.frames.count;
    ReplayBuilder(file_.replay.frames).add(frame_);

    // 2. The check word after every block of frames; the one after the last frame is added at the end.
    lastCheck_ = runCheckWord(scene_);
    if ((index + 1) % kReplayCheckFrames == 0)
        file_.checks.push_back(lastCheck_);

    // 3. The run begins with the player's first input, and keeps what it plays with from there.
    if (!started_ && runInProgress())
    {
        started_ = true;
        ReplayHeader& h = file_.replay.header;
        h.firstInputFrame = index;
        if (const PlayerController* player = PlayerController::instance)
        {
            h.start.record = PlayerData::fromPlayer(*player);
            h.character = player->newCharID;
        }
        firstInputClock_ = scene_.time().clock();
        track_.character = h.character;
    }
    if (!started_)
        return;
    deepestKm_ = std::max(deepestKm_, runDepthKm());

    // 4. Where the character is, for the ghost, every step of game time since the first input.
    if (const PlayerController* player = PlayerController::instance)
    {
        const double since = scene_.time().clock() - firstInputClock_;
        const Transform& t = player->object().transform();
        while (track_.samples.size() < kGhostMaxSamples &&
               since >= static_cast<double>(track_.samples.size()) * static_cast<double>(kGhostStepSeconds))
            track_.samples.push_back({t.worldPosition(), toEulerDegrees(t.worldRotation()).y});
    }

    // 5. It ends with the character's death.
    if (const std::optional<ReplayEnd> cause = runDeathCause())
        endRun(*cause);
}

void ReplayRecorder::finish()
{
    if (frameOpen_)
        takeFrame();
    if (started_)
        endRun(ReplayEnd::Quit);
    recording_ = false;
}

void ReplayRecorder::discard()
{
    recording_ = false;
    started_ = false;
    frameOpen_ = false;
}

void ReplayRecorder::endRun(ReplayEnd end)
{
    started_ = false;
    recording_ = false; // frames after the end belong to no run until the next load
    if (file_.replay.frames.count % kReplayCheckFrames != 0)
        file_.checks.push_back(lastCheck_);
    file_.replay.header.depthKm = deepestKm_;
    file_.replay.header.end = end;
    track_.depthKm = deepestKm_;
    if (onRunEnded_)
        onRunEnded_(file_, track_);
}
} // namespace deepshaft
