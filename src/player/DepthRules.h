// The depth rules of a run as plain data and functions: the height-to-kilometre conversion, the text the
// scoreboard shows, the record depths that unlock characters and the heights that start each level.
#pragma once
#include "platform/core/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

namespace deepshaft
{
constexpr float kStartHeight = 20.0f; // world height of the start floor: depth 0

// Signed kilometres below the start for a world height: negative below the start, more negative is deeper.
constexpr float depthKm(float y)
{
    return (y - kStartHeight) / 1000.0f;
}

// The scoreboard's depth line. Above the start (or exactly on it) it reads 0.00 rather than a negative depth.
inline std::string depthText(float conversionToKM, const Culture& culture)
{
    if (conversionToKM >= 0.0f)
        return "Depth: 0.00 km";
    return "Depth: " + formatN2(-conversionToKM, culture) + " km";
}

// Record depth (signed km) at or below which each of the eleven lockable characters opens, in roster order:
// pirate, santa, hipster, wizard, cowboy, viking, doctor, agile coach, sumo, astronaut, ninja.
constexpr std::array<float, 11> kUnlockRecordKm{-1.0f, -2.0f, -3.0f, -4.0f,  -5.0f, -6.0f,
                                                -7.0f, -8.0f, -9.0f, -10.0f, -11.0f};

// How many kilometres below the start a record stands for: 0 for no record (0, above the start, or not a
// number, as a damaged save may hold).
inline float recordDepthKm(float recordKm)
{
    return std::isfinite(recordKm) ? std::max(0.0f, -recordKm) : 0.0f;
}

// The row of kUnlockRecordKm that a record opens next: the first whose depth it has not reached, as the
// player's unlock step decides; -1 once every row is open. A record that is not a number opens nothing.
inline int nextUnlockRow(float recordKm)
{
    const float record = std::isfinite(recordKm) ? recordKm : 0.0f;
    for (std::size_t row = 0; row < kUnlockRecordKm.size(); ++row)
        if (record > kUnlockRecordKm[row])
            return static_cast<int>(row);
    return -1;
}

// The characters of the roster: the first, always open, and one per unlock depth.
constexpr int kRosterSize = 1 + static_cast<int>(kUnlockRecordKm.size());

// How many characters a record depth opens (the first character is always open and not counted).
constexpr int unlocksForRecord(float recordKm)
{
    int count = 0;
    for (float threshold : kUnlockRecordKm)
        if (recordKm <= threshold)
            ++count;
    return count;
}

// A level: below this world height its scenery shows and the fog fades between two pool colours.
struct LevelRow
{
    float yBelow;        // world height; the row acts strictly below it
    int startColorIndex; // fog pool colour the fade starts from
    int endColorIndex;   // fog pool colour the fade ends on
};

// Rows 1 to 5 fade from colour n - 1 to n, rows 6 to 13 from n to n + 1, so the pool holds 15 colours.
constexpr std::array<LevelRow, 13> kLevelRows{{{-750.0f, 0, 1},
                                               {-1500.0f, 1, 2},
                                               {-2500.0f, 2, 3},
                                               {-3500.0f, 3, 4},
                                               {-4750.0f, 4, 5},
                                               {-6000.0f, 6, 7},
                                               {-7000.0f, 7, 8},
                                               {-8000.0f, 8, 9},
                                               {-9000.0f, 9, 10},
                                               {-10000.0f, 10, 11},
                                               {-11000.0f, 11, 12},
                                               {-12000.0f, 12, 13},
                                               {-13000.0f, 13, 14}}};

constexpr float kFogFadeSeconds = 5.0f; // game time of one fog fade

// How many level rows act at a world height.
constexpr int levelsBelow(float y)
{
    int count = 0;
    for (const LevelRow& row : kLevelRows)
        if (y < row.yBelow)
            ++count;
    return count;
}
} // namespace deepshaft
