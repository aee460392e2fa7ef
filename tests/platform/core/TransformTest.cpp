// World poses are kept between reads: after any change to an object or to one of its ancestors, the
// kept pose must equal the one worked out afresh from the local poses up the chain, to the last bit.
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace deepshaft::test
{
namespace
{
// The world matrix worked out from the local poses, the way the transform defines it.
glm::mat4 freshWorldMatrix(const SceneObject& object)
{
    const Transform& t = object.transform();
    // Scaling the columns of the rotation matrix applies the scale first, then the rotation; the
    // position goes in the last column. The test compares with exact equality, so the order of the
    // float operations matters here: a formula equal only on paper could differ in the last bit.
    glm::mat4 local = glm::mat4_cast(t.localRotation());
    local[0] *= t.localScale().x;
    local[1] *= t.localScale().y;
    local[2] *= t.localScale().z;
    local[3] = glm::vec4(t.localPosition(), 1.0f);
    const SceneObject parent = object.parent();
    // An object without a parent ends the recursion, and its local matrix is its world matrix.
    return parent ? freshWorldMatrix(parent) * local : local;
}

// Only the ancestors' matrices touch the position; the object's own rotation and scale play no
// part, so a root gives back its local position unchanged.
glm::vec3 freshWorldPosition(const SceneObject& object)
{
    const SceneObject parent = object.parent();
    const glm::vec3 local = object.transform().localPosition();
    return parent ? glm::vec3(freshWorldMatrix(parent) * glm::vec4(local, 1.0f)) : local;
}

glm::quat freshWorldRotation(const SceneObject& object)
{
    const SceneObject parent = object.parent();
    const glm::quat local = object.transform().localRotation();
    // Normalized once at each level below the root, while a root's rotation is returned as it was
    // stored. Normalizing only at the end of the chain could round differently and break the exact
    // comparison.
    return parent ? glm::normalize(freshWorldRotation(parent) * local) : local;
}

// A plain product per axis up the chain that leaves rotations out. For the leaf at the start this
// gives (2, 2, 2) * (1, 1, 1) * (1, 0.5, 3) = (2, 1, 6).
glm::vec3 freshWorldScale(const SceneObject& object)
{
    const SceneObject parent = object.parent();
    const glm::vec3 local = object.transform().localScale();
    return parent ? freshWorldScale(parent) * local : local;
}

// root -> middle -> leaf, and a second root to move the middle under.
struct Chain
{
    // The declaration order matters, because members are initialized from top to bottom: the scene
    // needs the log, the objects need the scene, and each child needs its parent to exist already.
    EngineLog log;
    Scene scene{log};
    SceneObject root = scene.createObject("Root");
    SceneObject middle = scene.createObject("Middle", root);
    SceneObject leaf = scene.createObject("Leaf", middle);
    SceneObject other = scene.createObject("Other");

    Chain()
    {
        // The root has a turn and a scale besides its position, so a change to it reaches the
        // middle and the leaf through all three parts of the pose.
        root.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
        root.transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
        root.transform().setLocalScale({2.0f, 2.0f, 2.0f});
        middle.transform().setLocalPosition({0.5f, -1.0f, 4.0f});
        middle.transform().setLocalEulerAngles({10.0f, 0.0f, 20.0f});
        leaf.transform().setLocalPosition({0.0f, 1.5f, -2.0f});
        leaf.transform().setLocalScale({1.0f, 0.5f, 3.0f});
        other.transform().setLocalPosition({-7.0f, 0.0f, 0.0f});
        other.transform().setLocalEulerAngles({0.0f, 0.0f, 45.0f});
    }
};

struct ChangeCase
{
    std::string name;
    std::function<void(Chain&)> change;
    // GoogleTest finds this by argument lookup and prints the case's name in its messages instead
    // of the raw bytes of the struct.
    friend void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }
};

class TransformCacheTest : public testing::TestWithParam<ChangeCase>
{
};

TEST_P(TransformCacheTest, WorldPoseAfterAChangeEqualsTheFreshOne)
{
    Chain chain;
    // Read everything once, so every transform of the chain holds a kept pose.
    for (const SceneObject& o : {chain.root, chain.middle, chain.leaf, chain.other})
        (void)o.transform().worldMatrix();

    // The change starts from fully kept poses, so a pose that was not renewed afterwards would
    // show up as a difference below.
    GetParam().change(chain);

    // These three are checked after the change; the other root matters through its effect on the
    // middle and the leaf once they hang under it.
    for (const SceneObject& o : {chain.root, chain.middle, chain.leaf})
    {
        const Transform& t = o.transform();
        SCOPED_TRACE(o.name());
        EXPECT_EQ(t.worldMatrix(), freshWorldMatrix(o));
        EXPECT_EQ(t.worldRotation(), freshWorldRotation(o));
        EXPECT_EQ(t.worldScale(), freshWorldScale(o));
        EXPECT_EQ(t.worldPosition(), freshWorldPosition(o));
    }
}

// The names double as test name suffixes, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCacheTest,
    testing::Values(
        ChangeCase{"RootMovesLocally",
                   [](Chain& c) {
                       c.root.transform().setLocalPosition({9.0f, 8.0f, 7.0f});
                   }},
        ChangeCase{"RootTurns",
                   [](Chain& c) {
                       c.root.transform().setLocalEulerAngles({0.0f, 95.0f, 10.0f});
                   }},
        ChangeCase{"RootScales",
                   [](Chain& c) {
                       c.root.transform().setLocalScale({1.0f, 3.0f, 0.5f});
                   }},
        ChangeCase{"MiddleMovesInTheWorld",
                   [](Chain& c) {
                       // A world setter has to go through the turned and scaled root to find the
                       // local position. The comparison then uses whatever local pose it left
                       // behind.
                       c.middle.transform().setWorldPosition({4.0f, 4.0f, 4.0f});
                   }},
        ChangeCase{"MiddleTurnsInTheWorld",
                   [](Chain& c) {
                       c.middle.transform().setWorldRotation(eulerDegrees({0.0f, -60.0f, 0.0f}));
                   }},
        ChangeCase{"RootTurnsAboutAPoint",
                   [](Chain& c) {
                       c.root.transform().rotateAround({0.0f, 0.0f, 10.0f}, {0.0f, 1.0f, 0.0f}, 33.0f);
                   }},
        ChangeCase{"MiddleTurnsAboutItsOwnAxes",
                   [](Chain& c) {
                       c.middle.transform().rotateAboutOwnAxes({5.0f, 6.0f, 7.0f});
                   }},
        ChangeCase{"MiddleMovesUnderAnotherParent", [](Chain& c) { c.middle.setParent(c.other, false); }},
        ChangeCase{"MiddleMovesUnderAnotherParentKeepingItsPose", [](Chain& c) { c.middle.setParent(c.other, true); }},
        ChangeCase{"NewParentMovesAfterTheMove",
                   [](Chain& c)
                   {
                       // Reading the leaf after the move gives it a kept pose under the new
                       // parent, so the last change must reach it through the new link, two levels
                       // down.
                       c.middle.setParent(c.other, false);
                       (void)c.leaf.transform().worldMatrix();
                       c.other.transform().setLocalPosition({0.0f, -30.0f, 0.0f});
                   }},
        ChangeCase{"MiddleLeavesItsParent", [](Chain& c) { c.middle.detachFromParent(false); }},
        ChangeCase{"RootMovesTwiceWithAReadBetween",
                   [](Chain& c)
                   {
                       c.root.transform().moveInWorld({1.0f, 0.0f, 0.0f});
                       (void)c.middle.transform().worldMatrix(); // the middle is fresh again, the leaf is not
                       // This second move meets a fresh middle above a leaf that is already out of
                       // date, so the leaf's state alone does not tell whether the objects above
                       // it need renewing.
                       c.root.transform().moveInWorld({0.0f, 0.0f, 1.0f});
                   }}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });
} // namespace
} // namespace deepshaft::test
