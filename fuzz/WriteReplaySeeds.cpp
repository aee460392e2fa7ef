// Writes the replay fuzzer's first inputs: recordings as the game writes them (a still run, a busy run with
// values on and off every grid, events of every kind), one file each, into the folder given.
#include "replay/ReplayFormat.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// Builds three recordings in memory, then encodes and saves each one in a single loop at the end.
// Each block fills its frames through a builder and sets the header fields it needs. The check
// values are added only in the last loop, because their number depends on the finished frame
// count. A wrong argument count returns 2 and a failed write returns 1.
int main(int argc, char** argv)
{
    using namespace deepshaft;
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: deepshaft_write_replay_seeds FOLDER\n");
        return 2;
    }
    std::vector<ReplayFile> files(3);
    {
        ReplayBuilder b(files[0].replay.frames);
        files[0].replay.controls = {"GameManager.EnterGame@GameManager"};
        b.add({1.0f / 60.0f, 0.0f, 0.0f, 0.0f, false, {0}});
    }
    {
        ReplayBuilder b(files[1].replay.frames);
        files[1].replay.controls = {"GameManager.BackToMenu@GameManager"};
        for (int i = 0; i < 300; ++i)
        {
            // The second value is 1 for 20 frames, then 0 for 20; the flag is set on six frames, 0
            // to 250 in steps of 50.
            ReplayFrame f{1.0f / 60.0f, i % 40 < 20 ? 1.0f : 0.0f, 0.0f, 0.0f, i % 50 == 0, {}};
            if (i == 299)
                f.calls.push_back(0);
            b.add(f);
        }
        files[1].replay.header.firstInputFrame = 2;
        files[1].replay.header.end = ReplayEnd::Quit;
    }
    {
        ReplayBuilder b(files[2].replay.frames);
        files[2].replay.controls = {"GameManager.PauseGame@GameManager", "GameManager.ResumeGame@GameManager"};
        for (int i = 0; i < 200; ++i)
        {
            // Steps run from 0.001 to 0.0066 and the fourth value from 0 to 1.8, with periods of 9
            // and 7, so the pair repeats only every 63 frames.
            ReplayFrame f{0.001f + 0.0007f * static_cast<float>(i % 9),
                          std::sin(static_cast<float>(i)),
                          -0.5f,
                          static_cast<float>(i % 7) * 0.3f,
                          {}};
            if (i % 3 == 0)
                f.calls.push_back(0);
            if (i == 50)
                f.calls.push_back(1);
            if (i == 60)
                f.calls.push_back(2);
            b.add(f);
        }
        files[2].replay.header.end = ReplayEnd::Blade;
        files[2].replay.header.start.randomDraws = 12;
    }
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        // The fill differs per file: 0, 977 and 1954.
        files[i].checks.assign(replayCheckCount(files[i].replay.frames.count), static_cast<std::uint16_t>(i * 977));
        const std::vector<std::uint8_t> bytes = encodeReplay(files[i]);
        std::ofstream out(std::string(argv[1]) + "/seed-" + std::to_string(i) + ".replay", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open is caught here too, since writing to a failed stream leaves it failed;
        // seeds already written stay in the folder.
        if (!out)
            return 1;
    }
    return 0;
}
