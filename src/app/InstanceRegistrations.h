// The game's process-wide instances (the game flow, the player, the sound switch, the missile target, the
// tooltips) belong to one scene at a time. A replay watched beside the game runs a scene of its own: its
// instances must register while it plays, and the game's must come back when it ends. `setAside` keeps the
// game's and leaves the places empty; `putBack` restores them exactly as they were.
#pragma once
#include "platform/core/Registered.h"

#include "run/RunFlow.h"

namespace deepshaft
{
class GameManager;
class MissileTarget;
class PlayerController;
class SoundController;
class ToolTipSystem;

class InstanceRegistrations
{
  public:
    static InstanceRegistrations setAside();
    void putBack() const;

  private:
    Registered<GameManager> game_;
    Registered<PlayerController> player_;
    Registered<SoundController> sound_;
    Registered<MissileTarget> target_;
    Registered<ToolTipSystem> tooltips_;
    RunFlow::Registration flow_;
};
} // namespace deepshaft
