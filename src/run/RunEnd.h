// What ended a run, recorded by the player at the moment it happens: a blade, a fireball, or an empty
// meter (1 to 3). The words are the ones the autopilot prints and tools/game_rules.json carries.
#pragma once
#include <array>
#include <cstddef>

namespace deepshaft
{
enum class RunEnd
{
    None,
    Meter1,
    Meter2,
    Meter3,
    Blade,
    Fireball,
};

constexpr std::array<const char*, 6> kRunEndWords{"none", "resource1", "resource2", "resource3", "blade", "fireball"};

constexpr const char* wordOf(RunEnd end)
{
    return kRunEndWords[static_cast<std::size_t>(end)];
}

// The end of a run by an empty meter, 1 to 3.
constexpr RunEnd meterEnd(int meter)
{
    return static_cast<RunEnd>(static_cast<int>(RunEnd::Meter1) + meter - 1);
}
} // namespace deepshaft
