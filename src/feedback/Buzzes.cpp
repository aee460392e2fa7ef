/*
 * Turns two readings taken each frame into single vibrations by comparing them with what the frame
 * before stored: the hard-landing count kept by the LandingImpact on the same object, and a
 * dead-or-alive condition worked out here.
 */
#include "feedback/Buzzes.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/haptics/Haptics.h"

#include "feedback/LandingImpact.h"
#include "player/PlayerController.h"
#include "run/RunFlow.h"

namespace deepshaft
{
void Buzzes::describe(ComponentSchema<Buzzes>& schema)
{
    schema.field("landingMilliseconds", &Buzzes::landingMilliseconds)
        .field("deathMilliseconds", &Buzzes::deathMilliseconds);
}

void Buzzes::onStart()
{
    // Starts from the count as it stands, so hard landings counted before this start cause no
    // buzz.
    if (const LandingImpact* impact = object().component<LandingImpact>())
        hardLandingsSeen_ = impact->hardLandings();
}

void Buzzes::onFrame()
{
    Haptics& haptics = scene().system<Haptics>();
    if (const LandingImpact* impact = object().component<LandingImpact>())
    {
        if (impact->hardLandings() > hardLandingsSeen_)
            haptics.vibrate(landingMilliseconds);
        hardLandingsSeen_ = impact->hardLandings();
    }
    const RunFlow* game = RunFlow::registered();
    const PlayerController* player = PlayerController::instance;
    const bool dead = game != nullptr && player != nullptr && game->GameStarted() &&
                      (player->meters.health <= 0.0f || player->hazards.playerDiesByObstacle);
    // Buzzes on the change from alive to dead alone; once the condition clears, dead_ returns to
    // false and the next death can buzz.
    if (dead && !dead_)
        haptics.vibrate(deathMilliseconds);
    dead_ = dead;
}
} // namespace deepshaft
