// The character's trigger contacts: each hook tests the touched object's tag against its list in a fixed
// order and runs the one branch that matches; the branches live with their concern (meters, hazards,
// fireballs). An untagged or unknown volume does nothing.
#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <string>

namespace deepshaft
{
namespace
{
// The six pad tags in the order the contacts test them: each pad's charging zone, then its body.
struct PadVolume
{
    const char* tag;
    int pad;           // 1 to 3
    bool chargingZone; // false: the pad body
};
constexpr PadVolume kPadVolumes[] = {
    {"Resource1Gain", 1, true}, {"Resource1", 1, false},    {"Resource2Gain", 2, true},
    {"Resource2", 2, false},    {"Resource3Gain", 3, true}, {"Resource3", 3, false},
};

const PadVolume* padVolume(const std::string& tag)
{
    for (const PadVolume& volume : kPadVolumes)
        if (tag == volume.tag)
            return &volume;
    return nullptr;
}

bool playerInControl()
{
    const RunFlow* game = RunFlow::registered();
    return game != nullptr && game->PlayerActive();
}
} // namespace

// Enter order: blades, fireball, the three pads (charging zone, then body), obstacle.
void PlayerController::onTriggerEnter(SceneObject other)
{
    const std::string& tag = other.tag();
    if (tag == "Blades")
        bladesEntered(other);
    else if (tag == "Fireball")
        fireballEntered(other);
    else if (const PadVolume* volume = padVolume(tag))
    {
        if (volume->chargingZone)
        {
            // The aim moves to the character at once, in any state of the game, before any launch.
            aimAtCharacter();
            launchFromChargingZone(volume->pad);
            chargingZoneEntered(volume->pad);
        }
        else
            padBodyEntered(other);
    }
    else if (tag == "Obstacle")
    {
        aimAtCharacter();
        obstacleEntered(other);
    }
}

// Stay order: the three pads (charging zone, then body), obstacle. Nothing happens on staying until the
// player is in control.
void PlayerController::onTriggerStay(SceneObject other)
{
    if (!playerInControl())
        return;

    const std::string& tag = other.tag();
    if (const PadVolume* volume = padVolume(tag))
    {
        if (volume->chargingZone)
        {
            // The aim keeps to the character; decoy mode is left only by entering.
            fireballTargetPos = position();
            chargingZoneStayed(volume->pad);
        }
        else
            padBodyStayed(other, volume->pad);
    }
    else if (tag == "Obstacle")
    {
        fireballTargetPos = position();
        obstacleStayed(other);
    }
}

// Leave order: the three pads (charging zone, then body), obstacle, start floor, platform.
void PlayerController::onTriggerLeave(SceneObject other)
{
    const std::string& tag = other.tag();
    if (const PadVolume* volume = padVolume(tag))
    {
        if (volume->chargingZone)
        {
            switchToDecoy(other);
            chargingZoneLeft(volume->pad);
        }
        else
            padBodyLeft(other, volume->pad);
    }
    else if (tag == "Obstacle")
    {
        switchToDecoy(other);
        obstacleLeft(other);
    }
    else if (tag == "StartFloor")
        startFloorLeft();
    else if (tag == "Platform")
        platformLeft(other);
}
} // namespace deepshaft
