/*
 * Checks a handle that points to a live behaviour and reads as null as soon as that behaviour's
 * object is destroyed. Assigning a behaviour registers it, assigning another replaces it, and
 * assigning null clears it. Destruction has two stages, the object counting as gone at once and
 * its memory going at the end of the frame, and the handle must read null through both.
 */
#include "platform/core/Registered.h"

#include "platform/core/Scene.h"
#include "platform/core/TestBehaviours.h"
#include "platform/runtime/Engine.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
namespace
{
// Member order matters: the scene is built on the log and the engine on the scene, and they are
// torn down in reverse.
struct RegisteredFixture : testing::Test
{
    EngineLog log;
    Scene scene{log};
    Engine engine{scene};
    std::vector<std::string> journal;
    Registered<JournalBehaviour> live;
};

TEST_F(RegisteredFixture, CountsAsNoneFromTheMomentItsObjectIsDestroyed)
{
    SceneObject parent = scene.createObject("Parent");
    SceneObject holder = scene.createObject("Holder", parent);
    auto& behaviour = scene.addComponent<JournalBehaviour>(holder, &journal, "held");
    EXPECT_EQ(live.get(), nullptr) << "none before anything registers";

    live = &behaviour;
    EXPECT_EQ(live.get(), &behaviour);
    // The handle also converts to a plain pointer, which must agree with get().
    EXPECT_EQ(static_cast<JournalBehaviour*>(live), &behaviour);

    scene.destroy(parent); // the holder goes with its parent; its memory stays until the frame ends
    EXPECT_EQ(live.get(), nullptr);
    EXPECT_TRUE(live == nullptr);
    engine.frame(1.0f / 60.0f); // now the memory goes; the handle still reads none
    EXPECT_EQ(live.get(), nullptr);
}

TEST_F(RegisteredFixture, ANewRegistrationReplacesTheOldAndNullClearsIt)
{
    auto& first = scene.addComponent<JournalBehaviour>(scene.createObject("First"), &journal, "first");
    auto& second = scene.addComponent<JournalBehaviour>(scene.createObject("Second"), &journal, "second");
    live = &first;
    live = &second;
    EXPECT_EQ(live.get(), &second);
    // Reading first here is still valid, since it is destroyed only by this call; the registration
    // has already moved on to second.
    scene.destroy(first.object());
    EXPECT_EQ(live.get(), &second) << "the end of an earlier instance does not end the registration";
    live = nullptr;
    EXPECT_EQ(live.get(), nullptr);
}
} // namespace
} // namespace deepshaft::test
