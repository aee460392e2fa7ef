#include "replay/ReplayPlayer.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/runtime/Engine.h"

#include "player/PlayerController.h"
#include "replay/RunReading.h"

#include <algorithm>

namespace deepshaft
{
ReplayPlayer::ReplayPlayer(const ReplayFile& file, const ComponentRegistry& registry)
    : file_(file), cursor_(file.replay.frames)
{
    // "Class.Operation@Object", resolved once.
    for (const std::string& name : file.replay.controls)
    {
        Control control;
        const auto dot = name.find('.');
        const auto at = name.find('@', dot == std::string::npos ? 0 : dot);
        if (dot != std::string::npos && at != std::string::npos)
        {
            control.className = name.substr(0, dot);
            control.objectName = name.substr(at + 1);
            if (const ClassInfo* info = registry.find(control.className))
                control.operation = info->operation(name.substr(dot + 1, at - dot - 1));
        }
        controls_.push_back(std::move(control));
    }
}

void ReplayPlayer::call(Scene& scene, const Control& control) const
{
    if (control.operation == nullptr)
        return;
    const SceneObject target = scene.find(control.objectName);
    const auto* components = target.allComponents();
    if (components == nullptr)
        return;
    for (const auto& c : *components)
        if (control.className == c->typeName())
        {
            control.operation->call(*c);
            return;
        }
}

void ReplayPlayer::restoreBeforeLoad(Scene& scene, Engine& engine) const
{
    // What outlives a scene load, as it was right before the recorded run's scene loaded.
    const ReplayStart& s = file_.replay.header.start;
    scene.time().restore(s.gameClock, s.realClock, s.frameIndex, s.timeScale);
    engine.setPhysicsBacklog(s.physicsBacklog);
    scene.random() = Random::resumed(file_.replay.header.seed, s.randomDraws);
}

float ReplayPlayer::nextFrameSeconds(Scene& /*scene*/)
{
    // The player's input of the frame stands in for the controls; a jump is pressed as the jump control presses
    // it, before the frame.
    frame_ = cursor_.next();
    frameOpen_ = true;
    if (PlayerController* player = PlayerController::instance)
    {
        player->input.setPlayback(PlayerInput{{frame_.stickH, frame_.stickV}, false, {frame_.lookX, 0.0f}});
        if (frame_.jump)
            player->PressJump();
    }
    return frame_.frameSeconds;
}

void ReplayPlayer::inputRouted(Scene& scene)
{
    // The controls' other calls, in the order the interface made them.
    for (const std::uint16_t index : frame_.calls)
        call(scene, controls_[index]);
}

void ReplayPlayer::frameEnded(Scene& scene)
{
    // A frame that loads a scene ends right before the load, where the recording took it.
    if (!frameOpen_)
        return;
    frameOpen_ = false;
    const std::uint32_t index = cursor_.index() - 1;
    const std::uint32_t count = file_.replay.frames.count;
    if (index >= file_.replay.header.firstInputFrame)
        runSeconds_ += static_cast<double>(frame_.frameSeconds);
    if (!runStarted_ && index >= file_.replay.header.firstInputFrame && runInProgress())
        runStarted_ = true;
    if (runStarted_)
        deepestKm_ = std::max(deepestKm_, runDepthKm());
    end_ = runDeathCause();
    if (!overAt_ && end_)
        overAt_ = index;
    if (!replayChecksAfter(index, count) || nextCheck_ >= file_.checks.size())
        return;
    if (runCheckWord(scene) != file_.checks[nextCheck_++] && !firstDifference_)
        firstDifference_ = index;
}
} // namespace deepshaft
