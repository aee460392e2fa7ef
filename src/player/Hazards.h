// What can end a run and what the fireballs aim at: the cause once it happens, the strike of a blade or
// fireball, the start floor and the shaft's limits, and the fireball launcher with its aim point and decoy.
#pragma once
#include "platform/core/SceneObject.h"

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
};
} // namespace deepshaft
