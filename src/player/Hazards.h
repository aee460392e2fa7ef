// What can end a run and what the fireballs aim at: the cause once it happens, the strike of a blade or
// fireball, the start floor and the shaft's limits, and the fireball launcher with its aim point and decoy.
#pragma once
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include "run/RunEnd.h"

#include <glm/glm.hpp>

#include <vector>

namespace deepshaft
{
struct Hazards
{
    RunEnd runEnd = RunEnd::None;      // what ended this run, set once when it happens; never scene data
    bool playerDiesByObstacle = false; // a blade or a fireball has struck
    SceneObject spilledBlood;
    SceneObject startFloor;
    SceneObject limits;

    // Fireballs.
    SceneObject fireballPrefab;
    std::vector<SceneObject> missileSpawnPos;
    int objectIndex = 0; // the spawn point of the next launch
    glm::vec3 fireballTargetPos{0.0f};
    SceneObject decoyTarget;
    bool isSwitchedToDecoy = false;

    // What ended the run: only the first cause counts.
    void recordRunEnd(RunEnd end)
    {
        if (runEnd == RunEnd::None)
            runEnd = end;
    }
    // A blade or a fireball has struck: the run ends by it.
    void strike(RunEnd cause)
    {
        recordRunEnd(cause);
        playerDiesByObstacle = true;
    }
    // The aim on the character, out of decoy mode (touching a charging zone or an obstacle).
    void aimAt(glm::vec3 character)
    {
        isSwitchedToDecoy = false;
        fireballTargetPos = character;
    }
    // The volume the character left stays behind as the decoy the aim follows.
    void switchToDecoy(SceneObject volume)
    {
        decoyTarget = volume;
        isSwitchedToDecoy = true;
    }
    // In decoy mode the aim sits on the decoy, wherever it moves, in every state of the game.
    void followDecoy()
    {
        if (isSwitchedToDecoy && decoyTarget.alive())
            fireballTargetPos = decoyTarget.transform().worldPosition();
    }
};
} // namespace deepshaft
