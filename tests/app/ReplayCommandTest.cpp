// deepshaft-headless records the autopilot's run and plays it back with --replay: one line per kilometre, the
// last line in its fixed form, exit 0 when the run ends where it did, 1 on another scene; the record in
// game.data is the same before and after the playback.
#include "app/HeadlessTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace deepshaft::test
{
namespace
{
const std::regex kLastLine(R"(^replay: reached (\d+\.\d\d) km in (\d+\.\d) s, ended by )"
                           R"((resource1|resource2|resource3|blade|fireball|quit)$)");

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ReplayCommand, PlaysTheAutopilotsRunToTheSameDepthAndLeavesTheSaveAlone)
{
    TempDir dir;
    const HeadlessRun pilot = runHeadless(dir.str(), "--autopilot --seed 4 --depth-limit 1.05");
    ASSERT_EQ(pilot.exitCode, 0);
    ASSERT_FALSE(pilot.lines.empty());
    // Writing the recordings printed nothing after the autopilot's last line.
    EXPECT_EQ(pilot.lines.back().rfind("autopilot: seed 4 reached ", 0), 0u) << pilot.lines.back();
    const std::string save = fileText(dir.str() + "/game.data");
    ASSERT_EQ(save.size(), 370u);

    const HeadlessRun replay = runHeadless(dir.str(), "--replay '" + dir.str() + "/best.replay'");
    EXPECT_EQ(replay.exitCode, 0);
    ASSERT_GE(replay.lines.size(), 2u);
    EXPECT_EQ(replay.lines[0].rfind("replay: passed 1 km at ", 0), 0u) << replay.lines[0];
    std::smatch m;
    ASSERT_TRUE(std::regex_match(replay.lines.back(), m, kLastLine)) << replay.lines.back();
    EXPECT_GE(std::stof(m[1]), 1.05f);
    EXPECT_EQ(m[3], "quit"); // the autopilot stopped at its depth limit and the runner closed
    EXPECT_EQ(fileText(dir.str() + "/game.data"), save);
    EXPECT_EQ(fileText(dir.str() + "/best.replay"), fileText(dir.str() + "/last.replay"));
}

TEST(ReplayCommand, OnAnotherSceneItExitsOneNamingTheFrame)
{
    TempDir dir;
    ASSERT_EQ(
        runHeadless(dir.str(), "--script '" + std::string(DEEPSHAFT_TEST_DIR) + "/scripts/walk_off_start_floor.txt'")
            .exitCode,
        0);
    const HeadlessRun replay = runHeadless(dir.str(), "--replay '" + dir.str() + "/last.replay' --scene '" +
                                                          std::string(DEEPSHAFT_TEST_DIR) + "/scenes/player_run.json'");
    EXPECT_EQ(replay.exitCode, 1);
    bool named = false;
    for (const std::string& line : replay.lines)
        named = named || line.find("differs from the recording from frame ") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_TRUE(std::regex_match(replay.lines.back(), kLastLine)) << replay.lines.back();
}
} // namespace
} // namespace deepshaft::test
