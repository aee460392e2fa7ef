// A small shaft for the player's meter, hazard, fireball and surface tests: one of the tests/scenes/hazard_*.json
// scenes (sound switch, GameManager with its panels, the player and the scenery under test) with helpers to
// start a run, put the character somewhere and let the physics deliver its contacts.
#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/NumberText.h"
#include "platform/physics/CharacterMover.h"
#include "platform/render/Animator.h"

#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace deepshaft::test
{
class HazardScene
{
  public:
    explicit HazardScene(const std::string& file) : h(file) { h.scene().setCulture(Culture::invariant()); }

    // The first frame: every start-up step runs.
    void start()
    {
        ASSERT_TRUE(h.started()) << lastLogLine();
        h.frame();
    }
    // Enters the game from the main menu and gives the player control, as the first stick input does.
    void startRun()
    {
        gm().EnterGame();
        h.frame();
        gm().PlayerStartedGame();
    }

    GameManager& gm() { return h.get<GameManager>("GameManager"); }
    PlayerController& player() { return h.get<PlayerController>("Player"); }
    SceneObject character() { return h.find("Player"); }
    Animator& anim() { return h.get<Animator>("Player"); }
    AudioSource& voice() { return h.get<AudioSource>("Player"); }
    bool active(const std::string& name) { return h.find(name).activeSelf(); }
    double clock() { return h.scene().time().clock(); }

    // Puts the character somewhere. The mover places its capsule (what the trigger volumes feel) only when it
    // moves, so a move by nothing follows the jump.
    void teleport(glm::vec3 position)
    {
        character().transform().setWorldPosition(position);
        h.get<CharacterMover>("Player").move(glm::vec3(0.0f));
    }
    // Frames enough for at least one physics step (0.02 s of game time) at any time scale of 0.6 or more,
    // so contacts of the character's new place are delivered.
    void settle() { h.frame(3); }

    std::string lastLogLine()
    {
        return h.log().lines().empty() ? std::string("(empty log)") : h.log().lines().back().text;
    }

    SceneHarness h;
};
} // namespace deepshaft::test
