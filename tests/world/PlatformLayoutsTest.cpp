#include "world/PlatformLayouts.h"

#include "support/SceneHarness.h"
#include "world/WorldTestSteps.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
namespace
{
// The one layout shown, by name; "" for none, "several" for more than one.
std::string shown(SceneHarness& h)
{
    std::string name;
    for (const char* layout : {"Start", "Level1", "Level2"})
        if (h.find(layout).activeSelf())
            name = name.empty() ? layout : "several";
    return name;
}
} // namespace

// world_platform_layouts.json: a platform at -10 with a layout for above -100, one for the first level and one
// for the second (also used deeper, the scene giving no third); each layout has its own stand spot.
TEST(PlatformLayouts, ThePlatformShowsTheLayoutOfTheDepthItIsSentTo)
{
    SceneHarness h("world_platform_layouts.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject platform = h.find("Platform");
    SceneObject top = h.find("PlatformTop");
    h.frame();
    EXPECT_EQ(shown(h), "Start") << "the layouts shown by the data are put right at the start";
    EXPECT_EQ(top.transform().localPosition(), glm::vec3(1, 0, 2));

    const struct
    {
        float y;
        const char* layout;
        glm::vec3 stand;
    } drops[] = {{-99.0f, "Start", {1, 0, 2}},
                 {-150.0f, "Level1", {-3, 0, 4}},
                 {-250.0f, "Level2", {5, 0, -1}},
                 {-350.0f, "Level2", {5, 0, -1}},
                 {-20.0f, "Start", {1, 0, 2}}};
    for (const auto& d : drops)
    {
        SCOPED_TRACE(d.y);
        platform.transform().setWorldPosition({0.0f, d.y, 0.0f});
        h.frame();
        EXPECT_EQ(shown(h), d.layout);
        EXPECT_EQ(top.transform().localPosition(), d.stand);
    }
}

TEST(PlatformLayouts, AnUnmovedPlatformKeepsItsLayout)
{
    // A layout shown is never swapped while the platform stays where it is, even when something else shows
    // another: the floor under the character's feet stays the floor.
    SceneHarness h("world_platform_layouts.json");
    ASSERT_TRUE(h.started()) << logText(h);
    h.frame();
    h.find("Level1").setActive(true);
    h.frame(10);
    EXPECT_TRUE(h.find("Level1").activeSelf());
    EXPECT_TRUE(h.find("Start").activeSelf());
}
} // namespace deepshaft::test
