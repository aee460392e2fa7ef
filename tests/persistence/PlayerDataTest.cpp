// Making the save record from a player: by field name, whatever the player's own field order.
#include "persistence/PlayerData.h"

#include "persistence/SaveFileFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace deepshaft
{
namespace
{
// A player-like type declaring the fields in its own order (agile_coach before sumo) among others.
struct PlayerLike
{
    // The record has no field of this name, so the value must come through applyTo untouched.
    int unrelated = 99;
    // Neighbouring flags differ from here down to pirateUnlocked, so a copy that slipped by one
    // field would put false where true is expected.
    bool ninjaUnlocked = true;
    bool agile_coachUnlocked = false;
    bool sumoUnlocked = true;
    bool astronautUnlocked = false;
    bool doctorUnlocked = true;
    bool vikingUnlocked = false;
    bool cowboyUnlocked = true;
    bool wizardUnlocked = false;
    bool hipsterUnlocked = true;
    bool santaUnlocked = false;
    bool pirateUnlocked = true;
    std::int32_t newCharID = 7;
    bool gamesPlayed = true;
    // -3.75 is exact in binary, so the tests can compare it with plain equality.
    float recordScore = -3.75f;
};
} // namespace

TEST(PlayerData, FromPlayerCopiesEachValueByName)
{
    // PlayerLike exists just in this test, so the copy can rely on nothing but the field names.
    const PlayerData r = PlayerData::fromPlayer(PlayerLike{});
    EXPECT_EQ(r.recordScore, -3.75f);
    EXPECT_TRUE(r.gamesPlayed);
    EXPECT_EQ(r.newCharID, 7);
    EXPECT_TRUE(r.pirateUnlocked);
    EXPECT_FALSE(r.santaUnlocked);
    EXPECT_TRUE(r.hipsterUnlocked);
    EXPECT_FALSE(r.wizardUnlocked);
    EXPECT_TRUE(r.cowboyUnlocked);
    EXPECT_FALSE(r.vikingUnlocked);
    EXPECT_TRUE(r.doctorUnlocked);
    EXPECT_FALSE(r.astronautUnlocked);
    EXPECT_TRUE(r.sumoUnlocked);
    EXPECT_FALSE(r.agile_coachUnlocked);
    EXPECT_TRUE(r.ninjaUnlocked);
}

TEST(PlayerData, ApplyToGivesEachValueBackByName)
{
    const PlayerData record = PlayerData::fromPlayer(PlayerLike{});
    PlayerLike flipped;
    flipped.recordScore = 0.0f;
    flipped.gamesPlayed = false;
    flipped.newCharID = 0;
    // Flipping makes the value differ from the record's, so it can only come out right if applyTo
    // writes it.
    flipped.ninjaUnlocked = !flipped.ninjaUnlocked;
    flipped.agile_coachUnlocked = !flipped.agile_coachUnlocked;
    flipped.sumoUnlocked = !flipped.sumoUnlocked;
    flipped.pirateUnlocked = !flipped.pirateUnlocked;
    record.applyTo(flipped);
    // Reading the player back and encoding it compares the stored fields in one step. The direct
    // checks further down look at the player itself, without going through fromPlayer again.
    const PlayerData back = PlayerData::fromPlayer(flipped);
    EXPECT_EQ(encodeSaveFile(back), encodeSaveFile(record)) << "every value went back to its own field";
    EXPECT_EQ(flipped.unrelated, 99) << "fields the record does not hold are left alone";
    EXPECT_EQ(flipped.newCharID, 7);
    EXPECT_TRUE(flipped.ninjaUnlocked);
    EXPECT_FALSE(flipped.agile_coachUnlocked);
}

TEST(PlayerData, StartsAllZeroAndFalse)
{
    // There are no braces here, so the zeros must come from the type's own defaults, not from
    // value initialisation.
    const PlayerData r;
    EXPECT_EQ(r.recordScore, 0.0f);
    // -0.0f equals 0.0f, so the line above would accept it. In the save stream its sign bit would
    // turn a zero byte into 0x80.
    EXPECT_FALSE(std::signbit(r.recordScore));
    EXPECT_EQ(r.newCharID, 0);
    const bool flags[] = {r.gamesPlayed,    r.pirateUnlocked,    r.santaUnlocked,       r.hipsterUnlocked,
                          r.wizardUnlocked, r.cowboyUnlocked,    r.vikingUnlocked,      r.doctorUnlocked,
                          r.sumoUnlocked,   r.astronautUnlocked, r.agile_coachUnlocked, r.ninjaUnlocked};
    for (bool flag : flags)
        EXPECT_FALSE(flag);
}
} // namespace deepshaft
