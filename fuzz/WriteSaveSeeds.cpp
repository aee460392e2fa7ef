// Writes the fuzzer's first inputs: save streams exactly as the game writes them, for records from all
// zero to every flag set and the edge values of each number, one file each, into the folder given.
#include "persistence/SaveFileFormat.h"

#include <bit>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using deepshaft::PlayerData;
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: deepshaft_write_save_seeds FOLDER\n");
        return 2;
    }
    std::vector<PlayerData> records(6);
    records[1].recordScore = -2.5f;
    records[1].gamesPlayed = true;
    records[1].newCharID = 3;
    records[1].pirateUnlocked = true;
    records[2].recordScore = std::numeric_limits<float>::quiet_NaN();
    records[2].newCharID = std::numeric_limits<std::int32_t>::min();
    records[3].recordScore = -std::numeric_limits<float>::infinity();
    records[3].newCharID = std::numeric_limits<std::int32_t>::max();
    records[4].recordScore = std::bit_cast<float>(0x00000001u); // the smallest subnormal
    records[4].newCharID = -1;
    PlayerData& all = records[5];
    all.recordScore = -987.125f;
    all.gamesPlayed = all.pirateUnlocked = all.santaUnlocked = all.hipsterUnlocked = all.wizardUnlocked = true;
    all.cowboyUnlocked = all.vikingUnlocked = all.doctorUnlocked = all.sumoUnlocked = all.astronautUnlocked = true;
    all.agile_coachUnlocked = all.ninjaUnlocked = true;
    all.newCharID = 11;
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        const auto bytes = deepshaft::encodeSaveFile(records[i]);
        const std::string path = std::string(argv[1]) + "/written-" + std::to_string(i) + ".data";
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
        {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
