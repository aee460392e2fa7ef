// The banners and sounds with which the run announces a new record, an unlocked character and the
// fireball attack.
#include "platform/audio/AudioSource.h"

#include "player/PlayerController.h"
#include "run/RunFlow.h"

namespace deepshaft
{
void PlayerController::playOnce(const SoundClip& clip, bool& played)
{
    const RunFlow* game = RunFlow::registered();
    if (played || game == nullptr || !game->soundIsOn())
        return;
    if (audioSource != nullptr)
        audioSource->playOneShot(clip);
    played = true;
}

TimedRoutine PlayerController::showBanner(SceneObject banner, float seconds, bool* doneAfter)
{
    banner.setActive(true);
    co_await waitSeconds(seconds);
    banner.setActive(false);
    if (doneAfter != nullptr)
        *doneAfter = true;
}

TimedRoutine PlayerController::playGuarded(const SoundClip& clip, bool& played, float seconds, bool playedAfter)
{
    playOnce(clip, played);
    co_await waitSeconds(seconds);
    played = playedAfter;
}
} // namespace deepshaft
