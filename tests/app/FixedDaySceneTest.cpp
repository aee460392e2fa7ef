// A copy of the built-in scene as it stood on one day, with what a scripted session over it printed and
// saved then. Scenes written in that format must keep loading and playing the same: every field of every
// recorded `state` line keeps its value (fields added later are free), and the save file keeps its bytes.
#include "app/HeadlessTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace deepshaft::test
{
namespace
{
const std::string kScenes = std::string(DEEPSHAFT_TEST_DIR) + "/scenes/";

std::vector<nlohmann::json> recordedStates()
{
    std::vector<nlohmann::json> states;
    std::ifstream in(kScenes + "game_fixed_day.states.jsonl");
    for (std::string line; std::getline(in, line);)
        states.push_back(nlohmann::json::parse(line));
    return states;
}

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FixedDayScene, PlaysAndSavesAsItDidThen)
{
    const std::vector<nlohmann::json> expected = recordedStates();
    ASSERT_EQ(expected.size(), 9u) << "the recording is read";

    TempDir data;
    const HeadlessRun run = runHeadlessScript("run_dies_unlocks_pauses.txt", data.path().string(),
                                              "--scene '" + kScenes + "game_fixed_day.json'");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (const auto& [field, value] : expected[i].items())
        {
            SCOPED_TRACE("state line " + std::to_string(i + 1) + ", field " + field);
            ASSERT_TRUE(run.states[i].contains(field));
            EXPECT_EQ(run.states[i][field], value);
        }

    const std::string saved = bytesOf((data.path() / "game.data").string());
    EXPECT_EQ(saved.size(), 370u);
    EXPECT_EQ(saved, bytesOf(kScenes + "game_fixed_day.game.data"));
}
} // namespace
} // namespace deepshaft::test
