// The save record: the player's lasting progress, exactly the fourteen values the save file holds,
// in the order the file stores them.
#pragma once
#include <cstdint>

namespace deepshaft
{
struct PlayerData
{
    float recordScore = 0.0f;         // record depth in kilometres, negative below the start; menus show its negation
    bool gamesPlayed = false;         // true once a run has ended
    std::int32_t newCharID = 0;       // the selected character
    bool pirateUnlocked = false;      // character unlocked
    bool santaUnlocked = false;       // character unlocked
    bool hipsterUnlocked = false;     // character unlocked
    bool wizardUnlocked = false;      // character unlocked
    bool cowboyUnlocked = false;      // character unlocked
    bool vikingUnlocked = false;      // character unlocked
    bool doctorUnlocked = false;      // character unlocked
    bool sumoUnlocked = false;        // character unlocked
    bool astronautUnlocked = false;   // character unlocked
    bool agile_coachUnlocked = false; // character unlocked
    bool ninjaUnlocked = false;       // character unlocked

    // The record of a player: each value copied from the player's field of the same name. The player
    // declares its flags in its own order; the copy goes by name, never by position.
    template <class Player> static PlayerData fromPlayer(const Player& p)
    {
        PlayerData record;
        record.recordScore = p.recordScore;
        record.gamesPlayed = p.gamesPlayed;
        record.newCharID = p.newCharID;
        record.pirateUnlocked = p.pirateUnlocked;
        record.santaUnlocked = p.santaUnlocked;
        record.hipsterUnlocked = p.hipsterUnlocked;
        record.wizardUnlocked = p.wizardUnlocked;
        record.cowboyUnlocked = p.cowboyUnlocked;
        record.vikingUnlocked = p.vikingUnlocked;
        record.doctorUnlocked = p.doctorUnlocked;
        record.sumoUnlocked = p.sumoUnlocked;
        record.astronautUnlocked = p.astronautUnlocked;
        record.agile_coachUnlocked = p.agile_coachUnlocked;
        record.ninjaUnlocked = p.ninjaUnlocked;
        return record;
    }
};
} // namespace deepshaft
