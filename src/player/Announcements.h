// What the run tells the player beside the meters: the instructions and the depth board, the banners for a
// new record, an unlocked character and the fireball attack, their sounds, and which of them have been made.
#pragma once
#include "platform/audio/SoundClip.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace deepshaft
{
class Text;

struct Announcements
{
    SceneObject instructions; // shown until the first input
    SceneObject scoreBoard;
    Ref<Text> scoreText;
    SceneObject announceRecord;
    SceneObject announceUnlocked;
    SceneObject announceFireball;
    SoundClip soundClipAnnounce; // the record's
    SoundClip soundClipUnlock;
    SoundClip soundFireballAnnounce;

    // The run's own state, never scene data.
    bool scoreBoardVisible = false; // the start floor has been left
    bool recordAnnounced = false;   // the record banner has had its time
    bool fireballsAnnounced = false;
    bool soundRecordPlayed = false;
    bool soundUnlockPlayed = false;
    bool soundFireballAnnouncePlayed = false;

    // The instructions show until the first input, and never over the pause menu. The depth board gives way
    // to the pause menu; otherwise it shows once the start floor is left.
    void showPanels(bool pause, bool playerActive)
    {
        if (!pause && !playerActive)
            instructions.setActive(true);
        if (pause || playerActive)
            instructions.setActive(false);
        if (pause && playerActive)
            scoreBoard.setActive(false);
        else if (!pause && playerActive && scoreBoardVisible)
            scoreBoard.setActive(true);
    }
};
} // namespace deepshaft
