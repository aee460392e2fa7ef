// Two copies of the game on one data folder, each a real process: copy A starts from a deep record, copy B
// from a shallower one with an unlock A lacks (another copy saved it after A read the file). Whichever
// pauses (and saves) first, the file ends with the deeper record and every unlock of both, and each copy
// keeps its own chosen character.
#include "persistence/SaveFileFormat.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace deepshaft::test
{
namespace
{
namespace fs = std::filesystem;

void writeSave(const fs::path& path, const PlayerData& record)
{
    const auto bytes = encodeSaveFile(record);
    const fs::path temp = path.string() + ".new";
    std::ofstream(temp, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    fs::rename(temp, path); // in one step, as a copy of the game writes it
}

// A headless copy of the game reading its script from a pipe, one command at a time, its output in a file.
class Copy
{
  public:
    Copy(const fs::path& data, const fs::path& output) : output_(output)
    {
        const std::string command = "LC_ALL=C " + std::string(DEEPSHAFT_HEADLESS_EXE) + " --data-dir '" +
                                    data.string() + "' --script - > '" + output.string() + "' 2>&1";
        pipe_ = ::popen(command.c_str(), "w");
    }
    ~Copy() { finish(); }

    bool running() const { return pipe_ != nullptr; }
    // Runs the commands and waits until the copy has printed the `state` they end with.
    bool run(const std::string& commands)
    {
        std::fputs((commands + "state\n").c_str(), pipe_);
        std::fflush(pipe_);
        ++states_;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (statesPrinted() < states_)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // Ends the script; the copy exits. Its exit code.
    int finish()
    {
        if (pipe_ == nullptr)
            return exitCode_;
        const int status = ::pclose(pipe_);
        pipe_ = nullptr;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }
    std::string output() const
    {
        std::ifstream in(output_);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    int statesPrinted() const
    {
        std::ifstream in(output_);
        int count = 0;
        for (std::string line; std::getline(in, line);)
            count += !line.empty() && line.front() == '{' && line.back() == '}' ? 1 : 0;
        return count;
    }

    fs::path output_;
    FILE* pipe_ = nullptr;
    int states_ = 0;
    int exitCode_ = -1;
};

class TwoCopies : public testing::TestWithParam<bool>
{
};
} // namespace

TEST_P(TwoCopies, TheDeepestRecordAndEveryUnlockSurviveWhoeverSavesLast)
{
    const bool aPausesFirst = GetParam();
    TempDir temp;
    const fs::path data = temp.path() / "data";
    fs::create_directories(data);

    PlayerData deep;
    deep.recordScore = -5.0f;
    deep.gamesPlayed = true;
    deep.newCharID = 3;
    deep.santaUnlocked = true;
    writeSave(data / "game.data", deep);

    // A starts and reads the deep record.
    Copy a(data, temp.path() / "a.out");
    ASSERT_TRUE(a.running());
    ASSERT_TRUE(a.run("tap PlayButton\nframes 3\n")) << a.output();

    // Meanwhile another copy saved a shallow record with an unlock of its own, and B starts from it.
    PlayerData shallow;
    shallow.recordScore = -0.5f;
    shallow.newCharID = 7;
    shallow.pirateUnlocked = true;
    writeSave(data / "game.data", shallow);
    Copy b(data, temp.path() / "b.out");
    ASSERT_TRUE(b.running());
    ASSERT_TRUE(b.run("tap PlayButton\nframes 3\n")) << b.output();

    // Both pause, in the order of the row; a pause saves.
    Copy& first = aPausesFirst ? a : b;
    Copy& second = aPausesFirst ? b : a;
    ASSERT_TRUE(first.run("tap PauseButton\nframes 2\n")) << first.output();
    ASSERT_TRUE(second.run("tap PauseButton\nframes 2\n")) << second.output();
    EXPECT_EQ(a.finish(), 0) << a.output();
    EXPECT_EQ(b.finish(), 0) << b.output();

    std::ifstream in(data / "game.data", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Result<PlayerData> saved = decodeSaveFile(bytes);
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_FLOAT_EQ(saved.value().recordScore, -5.0f) << "the deeper record";
    EXPECT_TRUE(saved.value().santaUnlocked) << "A's unlock";
    EXPECT_TRUE(saved.value().pirateUnlocked) << "B's unlock";
    EXPECT_EQ(saved.value().newCharID, aPausesFirst ? 7 : 3) << "the last saver's own choice";
    const std::string merged = "Save merged with the progress of another copy of the game";
    EXPECT_NE(second.output().find(merged), std::string::npos) << second.output();
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoCopies, testing::Bool(),
                         [](const auto& info) { return info.param ? "APausesFirst" : "BPausesFirst"; });
} // namespace deepshaft::test
