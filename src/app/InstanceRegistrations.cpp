/*
 * Copies the six process-wide registrations into one object, empties their places, and writes them
 * back on demand. The returned object alone remembers what was registered, so it must be kept
 * until `putBack`.
 */
#include "app/InstanceRegistrations.h"

#include "flow/GameManager.h"
#include "flow/SoundController.h"
#include "player/PlayerController.h"
#include "ui/ToolTipSystem.h"
#include "world/MissileTarget.h"

namespace deepshaft
{
InstanceRegistrations InstanceRegistrations::setAside()
{
    InstanceRegistrations kept;
    kept.game_ = GameManager::instance;
    kept.player_ = PlayerController::instance;
    kept.sound_ = SoundController::instance;
    kept.target_ = MissileTarget::instance;
    kept.tooltips_ = ToolTipSystem::current;
    kept.flow_ = RunFlow::registration();
    // Clearing comes after copying; a registration added here also needs its line in `putBack`, or
    // its place is not restored.
    GameManager::instance = nullptr;
    PlayerController::instance = nullptr;
    SoundController::instance = nullptr;
    MissileTarget::instance = nullptr;
    ToolTipSystem::current = nullptr;
    RunFlow::restore({});
    return kept;
}

void InstanceRegistrations::putBack() const
{
    GameManager::instance = game_;
    PlayerController::instance = player_;
    SoundController::instance = sound_;
    MissileTarget::instance = target_;
    ToolTipSystem::current = tooltips_;
    RunFlow::restore(flow_);
}
} // namespace deepshaft
