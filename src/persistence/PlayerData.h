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
        pairMembers(record, p, [](auto& to, const auto& from) { to = from; });
        return record;
    }
    // Gives the player every value of the record, each to its field of the same name.
    template <class Player> void applyTo(Player& p) const
    {
        pairMembers(*this, p, [](const auto& from, auto& to) { to = from; });
    }

  private:
    // The one list of the fourteen values: calls `visit(record's value, player's field)` for each, by name.
    template <class Record, class Player, class Visit> static void pairMembers(Record& r, Player& p, Visit visit)
    {
        visit(r.recordScore, p.recordScore);
        visit(r.gamesPlayed, p.gamesPlayed);
        visit(r.newCharID, p.newCharID);
        visit(r.pirateUnlocked, p.pirateUnlocked);
        visit(r.santaUnlocked, p.santaUnlocked);
        visit(r.hipsterUnlocked, p.hipsterUnlocked);
        visit(r.wizardUnlocked, p.wizardUnlocked);
        visit(r.cowboyUnlocked, p.cowboyUnlocked);
        visit(r.vikingUnlocked, p.vikingUnlocked);
        visit(r.doctorUnlocked, p.doctorUnlocked);
        visit(r.sumoUnlocked, p.sumoUnlocked);
        visit(r.astronautUnlocked, p.astronautUnlocked);
        visit(r.agile_coachUnlocked, p.agile_coachUnlocked);
        visit(r.ninjaUnlocked, p.ninjaUnlocked);
    }
};
} // namespace deepshaft
