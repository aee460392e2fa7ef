/*
 * Reads the state of the run through the registered RunFlow and the PlayerController instance,
 * looked up anew at each call, with a fallback result for when one it needs is absent.
 */
#include "replay/RunReading.h"

#include "platform/core/BitCast.h"
#include "platform/core/Scene.h"

#include "player/PlayerController.h"
#include "run/RunFlow.h"

namespace deepshaft
{
bool runInProgress()
{
    const RunFlow* game = RunFlow::registered();
    return game != nullptr && game->PlayerActive() && !game->GameOver();
}

std::optional<ReplayEnd> runDeathCause()
{
    const RunFlow* game = RunFlow::registered();
    const PlayerController* player = PlayerController::instance;
    if (game == nullptr || player == nullptr || !game->GameOver())
        return std::nullopt;
    // What the player recorded at the moment the run ended.
    return replayEndOf(player->hazards.runEnd);
}

float runDepthKm()
{
    const PlayerController* player = PlayerController::instance;
    return player != nullptr ? -player->depth.conversionToKM : 0.0f;
}

std::uint16_t runCheckWord(Scene& scene)
{
    // FNV-1a over 64-bit values, fed lowest byte first, so the mixing doesn't depend on the
    // machine's byte order.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::uint64_t bits)
    {
        for (int i = 0; i < 8; ++i)
        {
            hash ^= (bits >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    mix(bitCast<std::uint64_t>(scene.time().clock()));
    if (const PlayerController* p = PlayerController::instance)
    {
        const glm::vec3 at = p->object().transform().worldPosition();
        // Exact bits are mixed, without rounding and in this order; reordering the values or
        // adding one changes the word a given state yields.
        for (const float v : {at.x, at.y, at.z, p->movement.playerVelocity.y, p->meters.health, p->meters.level[0],
                              p->meters.level[1], p->meters.level[2], p->depth.conversionToKM, p->CameraAngle})
            mix(bitCast<std::uint32_t>(v));
    }
    // All four 16-bit quarters are folded together, so the high bits count too.
    return static_cast<std::uint16_t>(hash ^ (hash >> 16) ^ (hash >> 32) ^ (hash >> 48));
}
} // namespace deepshaft
