#include "ui/UniqueID.h"

#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"

#include "support/SceneHarness.h"
#include "world/WorldTestSteps.h"

#include <gtest/gtest.h>

#include <ostream>

namespace deepshaft::test
{
namespace
{
// world_ui_identity.json: Shelf holds Jar (first child, at the origin, with an identity) and Coin (third
// child, at (3, 4, 0)), made at load; Vault's third child Coin waits inactive until a test places it.
struct IdCase
{
    const char* name;
    bool commaCulture;
    glm::vec3 position;
    const char* expected;
};
// Names the case in failure messages.
void PrintTo(const IdCase& c, std::ostream* os)
{
    *os << c.name;
}
constexpr IdCase kIdCases[] = {
    {"WholeNumber", false, {3.0f, 4.0f, 0.0f}, "25-Coin-2"},
    {"LargeNumberInExponentForm", false, {1000.0f, -5000.0f, 0.0f}, "2.6E+07-Coin-2"},
    {"Fraction", false, {0.5f, 0.0f, 0.0f}, "0.25-Coin-2"},
    {"WholeNumberUnderCommaCulture", true, {3.0f, 4.0f, 0.0f}, "25-Coin-2"},
    {"LargeNumberUnderCommaCulture", true, {1000.0f, -5000.0f, 0.0f}, "2,6E+07-Coin-2"},
    {"FractionUnderCommaCulture", true, {0.5f, 0.0f, 0.0f}, "0,25-Coin-2"},
};
class UniqueIDTest : public testing::TestWithParam<IdCase>
{
};
} // namespace

TEST_P(UniqueIDTest, JoinsSquaredDistanceNameAndSiblingIndexInTheDevicesCulture)
{
    const IdCase& c = GetParam();
    SceneHarness h("world_ui_identity.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject coin = h.find("Vault").child(2);
    const UniqueID& id = *coin.component<UniqueID>();
    EXPECT_EQ(id.ID(), "") << "no identity before creation";

    h.scene().setCulture(c.commaCulture ? Culture{",", "."} : Culture::invariant());
    coin.transform().setWorldPosition(c.position);
    coin.setActive(true);

    EXPECT_EQ(id.ID(), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Table, UniqueIDTest, testing::ValuesIn(kIdCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UniqueID, MadeAtLoadAndFixedAfterwards)
{
    SceneHarness h("world_ui_identity.json");
    ASSERT_TRUE(h.started()) << logText(h);
    const UniqueID& coin = h.get<UniqueID>("Coin");
    EXPECT_EQ(coin.ID(), "25-Coin-2");
    EXPECT_EQ(h.get<UniqueID>("Jar").ID(), "0-Jar-0");

    // Moving the object later keeps the identity it was given.
    h.find("Coin").transform().setWorldPosition({10.0f, 0.0f, 0.0f});
    h.frame(3);
    EXPECT_EQ(coin.ID(), "25-Coin-2");
}
} // namespace deepshaft::test
