// A run in the small player scene (tests/scenes/player_run.json): the player on a wide floor, the game
// manager with its panels, the camera and its marker, the banners, the touch-look field and the joystick.
#pragma once
#include "platform/core/Scene.h"
#include "platform/physics/CharacterMover.h"

#include "flow/GameManager.h"
#include "persistence/SaveSystem.h"
#include "player/PlayerController.h"
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
class PlayerRunFixture : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.started()) << "the player scene failed to load";
        h.scene().setCulture(Culture::invariant());
        h.frame(); // start-up of every behaviour
    }

    PlayerController& player() { return h.get<PlayerController>("Player"); }
    GameManager& game() { return *GameManager::registered(); }
    SceneObject playerObject() { return h.find("Player"); }

    // Enters the game from the main menu and lets the character land on the floor.
    void enterGameAndLand()
    {
        game().EnterGame();
        for (int i = 0; i < 120 && !player().controller->isGrounded(); ++i)
            h.frame();
        ASSERT_TRUE(player().controller->isGrounded()) << "the character never landed on the floor";
    }

    void teleport(float y) { playerObject().transform().setWorldPosition({0.0f, y, 0.0f}); }

    // Writes a save record the next LoadPlayer finds.
    void writeSave(const PlayerData& record)
    {
        SaveSystem::SavePlayer(record, h.scene().system<const DataFolder>(), h.log());
        h.writtenDataFolder();
    }

    int timesPlayed(const std::string& clip)
    {
        int n = 0;
        for (const std::string& played : h.audio().played())
            n += played == clip ? 1 : 0;
        return n;
    }

    SceneHarness h{"player_run.json"};
};
} // namespace deepshaft::test
