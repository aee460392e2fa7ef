// The built-in scene with random damage: every load either fails with a message or gives a scene that runs.
// Scene data is outside input, so no damage may crash the game.
#include "platform/ui/Joystick.h"
#include "platform/ui/Widget.h"

#include "support/SceneHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace deepshaft::test
{
namespace
{
std::string builtInSceneText()
{
    std::ifstream in(std::string(DEEPSHAFT_ASSET_DIR) + "/scenes/Game.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Damage of the kinds hand edits make: a changed character, a cut, a doubled run, a swapped digit.
std::string damage(const std::string& text, std::mt19937& rng)
{
    std::string out = text;
    std::uniform_int_distribution<std::size_t> at(0, out.size() - 1);
    switch (rng() % 4)
    {
    case 0:
        out[at(rng)] = static_cast<char>(" \"{}[],:0123456789-.eE/abcz"[rng() % 27]);
        break;
    case 1:
        out.erase(at(rng), 1 + rng() % 40);
        break;
    case 2:
    {
        const std::size_t from = at(rng);
        out.insert(at(rng), out.substr(from, 1 + rng() % 60));
        break;
    }
    default:
        for (std::size_t i = at(rng); i < out.size(); ++i)
            if (out[i] >= '0' && out[i] <= '9')
            {
                out[i] = static_cast<char>('0' + rng() % 10);
                break;
            }
    }
    return out;
}
} // namespace

TEST(SceneData, DamagedBuiltInSceneNeverCrashes)
{
    const std::string original = builtInSceneText();
    ASSERT_FALSE(original.empty());
    std::mt19937 rng(20261223);
    int loaded = 0;
    int refused = 0;
    for (int round = 0; round < 60; ++round)
    {
        TempDir dir;
        const std::string path = dir.str() + "/Game.json";
        std::ofstream(path) << damage(original, rng);
        SceneHarness game(path, dir.str());
        if (!game.started())
        {
            ++refused;
            EXPECT_FALSE(game.log().lines().empty()) << "a refused scene says why";
            continue;
        }
        ++loaded;
        if (game.find("PlayButton").component<Widget>() != nullptr)
            game.tap("PlayButton");
        if (game.find("Joystick").component<Joystick>() != nullptr)
            game.stick(0.0f, 1.0f);
        game.frame(30);
    }
    // Both outcomes occur, so the test exercises the refusals and the running scenes alike.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}
} // namespace deepshaft::test
