// The character roster: each selection shows its model, hides the other roster models and whitens the
// selection buttons. The scene's roster is 4, 0, 1, 2, 3, 5, ..., 11; holder child 12 is not on it.
#include "platform/ui/Button.h"

#include "player/PlayerRunFixture.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
namespace
{
constexpr int kUnlistedChild = 12;

// One row of the roster table: a selection method held as a member pointer, so that one test body
// can call all twelve, and the holder child it must show.
struct SelectionCase
{
    const char* name;
    void (PlayerController::*select)();
    int shownChild;
};

// Child 4 comes first and pushes children 0 to 3 back by one place, so Character2 shows child 0.
// From Character6 on, the child is the number less one: 6 shows 5 and 12 shows 11.
const SelectionCase kSelections[] = {
    {"Character1ShowsChild4", &PlayerController::SelectCharacter1, 4},
    {"Character2ShowsChild0", &PlayerController::SelectCharacter2, 0},
    {"Character3ShowsChild1", &PlayerController::SelectCharacter3, 1},
    {"Character4ShowsChild2", &PlayerController::SelectCharacter4, 2},
    {"Character5ShowsChild3", &PlayerController::SelectCharacter5, 3},
    {"Character6ShowsChild5", &PlayerController::SelectCharacter6, 5},
    {"Character7ShowsChild6", &PlayerController::SelectCharacter7, 6},
    {"Character8ShowsChild7", &PlayerController::SelectCharacter8, 7},
    {"Character9ShowsChild8", &PlayerController::SelectCharacter9, 8},
    {"Character10ShowsChild9", &PlayerController::SelectCharacter10, 9},
    {"Character11ShowsChild10", &PlayerController::SelectCharacter11, 10},
    {"Character12ShowsChild11", &PlayerController::SelectCharacter12, 11},
};
} // namespace

class PlayerRosterTest : public PlayerRunFixture
{
  protected:
    SceneObject holder() { return playerObject().child(0); }
    // Stops at child 11 on purpose: child 12 is outside the roster and its state is checked
    // separately.
    void expectOnlyShown(int shown)
    {
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(holder().child(i).activeSelf(), i == shown) << "child " << i;
    }
};

class PlayerSelectionTest : public PlayerRosterTest, public testing::WithParamInterface<SelectionCase>
{
};

TEST_P(PlayerSelectionTest, ShowsTheRosterEntryAndRemembersItsChildIndex)
{
    const SelectionCase& c = GetParam();
    // With every child visible beforehand, a hidden one must have been hidden by the selection,
    // not by the way the scene starts.
    for (int i = 0; i < holder().childCount(); ++i)
        holder().child(i).setActive(true);
    (player().*c.select)();
    expectOnlyShown(c.shownChild);
    EXPECT_EQ(player().newCharID, c.shownChild);
    EXPECT_TRUE(holder().child(kUnlistedChild).activeSelf()) << "a child off the roster is never hidden";
}
INSTANTIATE_TEST_SUITE_P(Table, PlayerSelectionTest, testing::ValuesIn(kSelections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerRosterTest, SelectionLeavesAChildOffTheRosterAsItWas)
{
    // The opposite start to the table test: there the child is visible and stays so, here it is
    // hidden and must not be shown.
    holder().child(kUnlistedChild).setActive(false);
    player().SelectCharacter3();
    EXPECT_FALSE(holder().child(kUnlistedChild).activeSelf()) << "nor shown";
}

TEST_F(PlayerRosterTest, EverySelectionButtonGetsAWhiteNormalColourAndKeepsItsOtherColours)
{
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    const glm::vec4 pressed{0.9f, 0.1f, 0.1f, 1.0f};
    const auto& buttons = game().characterSelectionButtons;
    ASSERT_EQ(buttons.size(), 12u);
    for (const SceneObject& b : buttons)
    {
        // Works on a copy and writes the whole block back, so the colours not named here keep
        // their values.
        ColorBlock block = b.component<Button>()->colorBlock();
        block.normalColor = grey;
        block.pressedColor = pressed;
        b.component<Button>()->setColorBlock(block);
    }
    // A single selection has to whiten all twelve buttons, not just the one that belongs to the
    // chosen character.
    player().SelectCharacter2();
    for (const SceneObject& b : buttons)
    {
        SCOPED_TRACE(b.name());
        const ColorBlock& block = b.component<Button>()->colorBlock();
        EXPECT_EQ(block.normalColor, glm::vec4(1.0f));
        EXPECT_EQ(block.pressedColor, pressed);
    }
}

TEST_F(PlayerRosterTest, SelectingTheSameCharacterTwiceLeavesTheSameState)
{
    player().SelectCharacter6();
    player().SelectCharacter6();
    expectOnlyShown(5);
    EXPECT_EQ(player().newCharID, 5);
}

TEST_F(PlayerRosterTest, CharacterMenuButtonCallsItsSelection)
{
    game().EnterCharacterMenu();
    h.frame();
    // The first button leads to Character1, which shows child 4, not child 0.
    h.tap("CharButton0");
    expectOnlyShown(4);
    EXPECT_EQ(player().newCharID, 4);
}
} // namespace deepshaft::test
