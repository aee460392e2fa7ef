// The character's trigger contacts: each hook runs the one branch of the touched object's kind; the branches
// live with their concern (meters, hazards, fireballs). An untagged volume, or one of a kind without a branch
// in that hook, does nothing.
#include "player/PlayerController.h"
#include "run/Kinds.h"
#include "run/RunFlow.h"

namespace deepshaft
{
namespace
{
bool playerInControl()
{
    const RunFlow* game = RunFlow::registered();
    return game != nullptr && game->PlayerActive();
}

bool isChargingZone(Kind kind)
{
    return kind >= Kind::Resource1Gain && kind <= Kind::Resource3Gain;
}
} // namespace

void PlayerController::onTriggerEnter(SceneObject other)
{
    const Kind kind = kindOf(other);
    if (kind == Kind::Blades)
        bladesEntered(other);
    else if (kind == Kind::Fireball)
        fireballEntered(other);
    else if (isChargingZone(kind))
    {
        // The aim moves to the character at once, in any state of the game, before any launch.
        hazards.aimAt(position());
        launchFromChargingZone(padMeterOf(kind));
        chargingZoneEntered(padMeterOf(kind));
    }
    else if (padMeterOf(kind) != 0)
        padBodyEntered(other);
    else if (kind == Kind::Obstacle)
    {
        hazards.aimAt(position());
        obstacleEntered(other);
    }
}

// Nothing happens on staying until the player is in control.
void PlayerController::onTriggerStay(SceneObject other)
{
    if (!playerInControl())
        return;

    const Kind kind = kindOf(other);
    if (isChargingZone(kind))
    {
        // The aim keeps to the character; decoy mode is left only by entering.
        hazards.fireballTargetPos = position();
        chargingZoneStayed(padMeterOf(kind));
    }
    else if (padMeterOf(kind) != 0)
        padBodyStayed(other, padMeterOf(kind));
    else if (kind == Kind::Obstacle)
    {
        hazards.fireballTargetPos = position();
        obstacleStayed(other);
    }
}

void PlayerController::onTriggerLeave(SceneObject other)
{
    const Kind kind = kindOf(other);
    if (isChargingZone(kind))
    {
        hazards.switchToDecoy(other);
        chargingZoneLeft(padMeterOf(kind));
    }
    else if (padMeterOf(kind) != 0)
        padBodyLeft(other, padMeterOf(kind));
    else if (kind == Kind::Obstacle)
    {
        hazards.switchToDecoy(other);
        obstacleLeft(other);
    }
    else if (kind == Kind::StartFloor)
        startFloorLeft();
    else if (kind == Kind::Platform)
        platformLeft(other);
}
} // namespace deepshaft
