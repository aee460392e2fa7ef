// The run as the game's rules and responses see it: the four phase flags, read only, and the few calls the
// player makes on the game flow. The game flow (flow/GameManager) is the one implementation and registers
// itself; everything above run/ but below flow/ reaches it through here.
#pragma once
#include "platform/core/SceneObject.h"

#include <vector>

namespace deepshaft
{
class RunFlow
{
  public:
    // The registered game flow, or null when none is or its object is gone.
    static RunFlow* registered();

    // Who is registered, kept while another scene's flow stands in (a replay watched beside the game) and
    // put back after it.
    struct Registration
    {
        RunFlow* flow = nullptr;
        SceneObject owner;
    };
    static Registration registration();
    static void restore(const Registration& kept);

    // Read-only phase flags.
    virtual bool GameStarted() const = 0;
    virtual bool PlayerActive() const = 0;
    virtual bool GameOver() const = 0;
    virtual bool Pause() const = 0;
    // The menus' sound switch: true while sound is on.
    virtual bool soundIsOn() const = 0;
    // The stored record, km (0 or negative), as the menus last loaded it.
    virtual float storedRecord() const = 0;
    // The pause control shown during play, and the character buttons in roster order.
    virtual SceneObject pauseControl() const = 0;
    virtual const std::vector<SceneObject>& characterButtons() const = 0;

    // The player's reports.
    virtual void PlayerStartedGame() = 0;  // the first stick input or jump
    virtual void InactivateJoystick() = 0; // the character has died
    virtual void PlayerDies() = 0;         // the run has ended

  protected:
    RunFlow() = default;
    RunFlow(const RunFlow&) = delete;
    RunFlow& operator=(const RunFlow&) = delete;
    ~RunFlow();
    // Registers this flow for as long as `owner` lives.
    void registerAsTheFlow(SceneObject owner);
};
} // namespace deepshaft
