// The kinds of the scene's objects: the tags scene data gives them, as one list. The scene loader reads
// each object's tag once, refuses a tag outside this list with its place in the data, and keeps the
// kind on the object, so the game compares kinds and never tag strings.
//
// A new kind goes at the end of the list, with its word; tools/game_rules.json carries the words to the
// scene tools (deepshaft-headless --print-rules).
#pragma once
#include "platform/core/FieldTraits.h"
#include "platform/core/SceneObject.h"

#include <array>
#include <cstddef>

namespace deepshaft
{
enum class Kind
{
    Untagged, // first: an object that gives no tag
    Player,
    MainCamera,
    Blades,
    Fireball,
    Obstacle,
    StartFloor,
    Platform,
    Resource1,
    Resource2,
    Resource3,
    Resource1Gain,
    Resource2Gain,
    Resource3Gain,
    Surface,
};

// The scene-data word of each kind, in the order of the enum.
constexpr std::array<const char*, 15> kKindWords{
    "Untagged",  "Player",    "MainCamera", "Blades",        "Fireball",      "Obstacle",      "StartFloor", "Platform",
    "Resource1", "Resource2", "Resource3",  "Resource1Gain", "Resource2Gain", "Resource3Gain", "Surface"};

// The kinds as the scene loader's table of tags.
inline EnumWords kindWords()
{
    EnumWords table;
    for (std::size_t i = 0; i < kKindWords.size(); ++i)
        table.words.emplace_back(kKindWords[i], static_cast<int>(i));
    return table;
}

constexpr const char* wordOf(Kind kind)
{
    return kKindWords[static_cast<std::size_t>(kind)];
}

inline Kind kindOf(SceneObject object)
{
    const int kind = object.kind();
    return kind >= 0 && kind < static_cast<int>(kKindWords.size()) ? static_cast<Kind>(kind) : Kind::Untagged;
}

// The meter (1 to 3) of a charging pad's body (Resource1..3) or of its charging zone (Resource1Gain..3Gain);
// 0 for any other kind.
constexpr int padMeterOf(Kind kind)
{
    if (kind >= Kind::Resource1 && kind <= Kind::Resource3)
        return static_cast<int>(kind) - static_cast<int>(Kind::Resource1) + 1;
    if (kind >= Kind::Resource1Gain && kind <= Kind::Resource3Gain)
        return static_cast<int>(kind) - static_cast<int>(Kind::Resource1Gain) + 1;
    return 0;
}
} // namespace deepshaft
