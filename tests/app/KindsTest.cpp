// The kinds of the game's objects: every tag the built-in scene and the test scenes give loads as its kind,
// the game's table of tags is the one the tools read, and a misspelt tag stops the load with its place.
#include "run/Kinds.h"

#include "platform/core/Scene.h"

#include "run/RunEnd.h"
#include "support/SceneHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace deepshaft::test
{
namespace
{
void everyObject(SceneObject object, const std::function<void(SceneObject)>& visit)
{
    visit(object);
    for (int i = 0; i < object.childCount(); ++i)
        everyObject(object.child(i), visit);
}

TEST(Kinds, EveryTagOfTheBuiltInSceneLoadsAsItsKind)
{
    SceneHarness h;
    ASSERT_TRUE(h.started());
    int tagged = 0;
    for (SceneObject root : h.scene().roots())
        everyObject(root,
                    [&](SceneObject o)
                    {
                        EXPECT_EQ(o.tag(), wordOf(kindOf(o))) << o.name();
                        tagged += kindOf(o) != Kind::Untagged ? 1 : 0;
                    });
    EXPECT_GT(tagged, 100) << "the scene's blades, pads, platforms and surfaces were seen";
}

TEST(Kinds, TheToolsReadTheGamesWords)
{
    std::ifstream in(std::string(DEEPSHAFT_TEST_DIR) + "/../tools/game_rules.json");
    const nlohmann::json rules = nlohmann::json::parse(in);
    ASSERT_EQ(rules.at("kinds").size(), kKindWords.size());
    for (std::size_t i = 0; i < kKindWords.size(); ++i)
        EXPECT_EQ(rules["kinds"][i], kKindWords[i]);
    ASSERT_EQ(rules.at("runEnds").size(), kRunEndWords.size());
    for (std::size_t i = 0; i < kRunEndWords.size(); ++i)
        EXPECT_EQ(rules["runEnds"][i], kRunEndWords[i]);
}

TEST(Kinds, AMisspeltTagStopsTheLoadWithItsPlace)
{
    // The meters' test scene with one pad's tag misspelt.
    std::ifstream in(std::string(DEEPSHAFT_TEST_DIR) + "/scenes/hazard_meters.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = text.find("\"Resource2Gain\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 15, "\"Resource2gain\"");
    TempDir folder;
    const std::string path = (folder.path() / "misspelt.json").string();
    std::ofstream(path) << text;

    SceneHarness h(path);
    EXPECT_FALSE(h.started());
    bool named = false;
    for (const auto& line : h.log().lines())
        named = named || (line.text.find(".tag: 'Resource2gain' is not one of \"Untagged\"") != std::string::npos &&
                          line.text.find("objects[") != std::string::npos);
    EXPECT_TRUE(named) << (h.log().lines().empty() ? "(empty log)" : h.log().lines().back().text);
}
} // namespace
} // namespace deepshaft::test
