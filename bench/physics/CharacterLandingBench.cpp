// Drops the player's capsule from 240 units above a platform at several frame rates, falling by the
// player's rules, and reports where it lands and what one frame of physics costs.
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace deepshaft
{
namespace
{
constexpr float kPhysicsStep = 0.02f; // seconds, the engine's fixed step
constexpr float kDropHeight = 240.0f; // units above the platform top
constexpr float kCapsuleRadius = 0.5f;
constexpr float kCapsuleHeight = 2.0f;

// The player's fall with the stick at rest: a falling speed snaps to the free-fall speed times the
// fall factor, then gravity is added.
struct FallRule
{
    float gravity = -40.0f;       // units per second squared
    float freeFallSpeed = -60.0f; // units per second
    float fallFactor = 1.525f;
};

struct Shaft
{
    PhysicsWorld world;
    BodyId character = kNoBody;
    glm::vec3 start{0.0f};
};

// The landing platform with its leave trigger, a column of other platforms off to the side (so the
// broadphase has company) and the capsule high above the landing platform.
void buildShaft(Shaft& shaft)
{
    BodyDesc platform;
    platform.kind = BodyKind::Static;
    platform.shape.size = {6.0f, 1.0f, 6.0f};
    BodyDesc trigger = platform;
    trigger.kind = BodyKind::Trigger;
    trigger.shape.size = {6.0f, 1.2f, 6.0f};
    for (int i = 0; i < 40; ++i)
    {
        const float x = i == 0 ? 0.0f : 10.0f + 8.0f * static_cast<float>(i % 5);
        platform.position = {x, -0.5f - 6.0f * static_cast<float>(i / 5), 0.0f};
        trigger.position = platform.position + glm::vec3(0.0f, 0.2f, 0.0f);
        shaft.world.addBody(platform);
        shaft.world.addBody(trigger);
    }
    BodyDesc capsule;
    capsule.kind = BodyKind::Character;
    capsule.shape.kind = ShapeKind::Capsule;
    capsule.shape.radius = kCapsuleRadius;
    capsule.shape.height = kCapsuleHeight;
    shaft.start = {0.0f, kDropHeight + 0.5f * kCapsuleHeight, 0.0f};
    capsule.position = shaft.start;
    shaft.character = shaft.world.addBody(capsule);
}

// One iteration is one frame: the physics steps that are due, then the player's fall move. The time
// reported is the cost of such a frame.
void BM_CharacterLanding(benchmark::State& state)
{
    const float frameTime = 1.0f / static_cast<float>(state.range(0));
    const FallRule rule;
    Shaft shaft;
    buildShaft(shaft);

    float speed = 0.0f;
    bool grounded = false;
    float accumulator = 0.0f;
    float landedY = 0.0f;
    double landings = 0.0;
    double belowTop = 0.0;
    for (auto _ : state)
    {
        accumulator += frameTime;
        while (accumulator >= kPhysicsStep)
        {
            shaft.world.step(kPhysicsStep);
            accumulator -= kPhysicsStep;
        }
        if (speed < 0.0f)
            speed = grounded ? 0.0f : rule.freeFallSpeed * rule.fallFactor;
        speed += rule.gravity * frameTime;
        const MoveResult moved = shaft.world.moveCharacter(shaft.character, {0.0f, speed * frameTime, 0.0f});
        grounded = moved.grounded;
        if (!grounded)
            continue;

        // Landed: note the height and start the next drop.
        landedY = moved.position.y;
        landings += 1.0;
        belowTop += landedY < 0.5f * kCapsuleHeight ? 1.0 : 0.0;
        shaft.world.setPose(shaft.character, shaft.start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
        speed = 0.0f;
        grounded = false;
    }
    state.counters["landedY"] = landedY;   // capsule centre; standing on the top is 1 + skin (1.01)
    state.counters["landings"] = landings; // drops completed in this run
    state.counters["belowTop"] = belowTop; // landings that ended inside the platform (must be 0)
}
BENCHMARK(BM_CharacterLanding)
    ->ArgName("fps")
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One fixed physics step of the same shaft with the capsule standing on the platform.
void BM_PhysicsStep(benchmark::State& state)
{
    Shaft shaft;
    buildShaft(shaft);
    shaft.world.setPose(shaft.character, {0.0f, 1.01f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    for (auto _ : state)
        shaft.world.step(kPhysicsStep);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
} // namespace
} // namespace deepshaft
