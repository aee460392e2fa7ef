// The score and character menus of GameManager: the record text, the buttons made available by the
// record depth and the mark of the selected character.
#include "flow/FlowScene.h"

namespace deepshaft::test
{
namespace
{
// The fixture has CharButton0 to CharButton11, and the rosters assigned in the tests below have
// the same length, one entry per button.
constexpr int kButtons = 12;
const glm::vec4 kWhite(1.0f);
const glm::vec4 kGrey(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f);

std::string buttonName(int i)
{
    return "CharButton" + std::to_string(i);
}

// A colour set of its own for every button, so a member written to the wrong button shows.
ColorBlock distinctColours(int i)
{
    // The offset runs from 0.01 for button 0 to 0.12 for button 11. It is never 0, so each button
    // differs from the base values as well as from its neighbours.
    const float f = 0.01f * static_cast<float>(i + 1);
    ColorBlock block;
    block.normalColor = {0.1f + f, 0.2f, 0.3f, 0.9f};
    block.highlightedColor = {0.2f, 0.3f + f, 0.4f, 0.8f};
    block.pressedColor = {0.3f, 0.4f, 0.5f + f, 0.7f};
    block.selectedColor = {0.4f + f, 0.5f, 0.6f, 0.6f};
    block.disabledColor = {0.5f, 0.6f + f, 0.7f, 0.5f};
    block.colorMultiplier = 1.0f + f;
    block.fadeDuration = 0.1f + f;
    return block;
}

void paintDistinct(FlowScene& s)
{
    for (int i = 0; i < kButtons; ++i)
        s.h.get<Button>(buttonName(i)).setColorBlock(distinctColours(i));
}

// The button's colours must equal its distinct set with the normal colour replaced.
void expectNormalOnly(FlowScene& s, int i, glm::vec4 normal)
{
    // The whole block is compared, so a change to the highlighted, pressed, selected or disabled
    // colour, the multiplier or the fade time fails as well.
    ColorBlock expected = distinctColours(i);
    expected.normalColor = normal;
    EXPECT_EQ(s.h.get<Button>(buttonName(i)).colorBlock(), expected) << buttonName(i);
}
} // namespace

// --- Score menu

TEST(GameMenus, ScoreMenuReplacesTheMainMenuAndShowsTheRecordAsADepth)
{
    struct RecordCase
    {
        float recordScore;
        const char* text;
    };
    const RecordCase cases[] = {
        {-2.5f, "Depth record: 2.50 kilometers"},
        {-1234.567f, "Depth record: 1,234.57 kilometers"},
        {0.0f, "Depth record: 0.00 kilometers"},
    };
    for (const RecordCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The record is read from the save file at start-up, so each case needs a scene of its
        // own. It is held as a negative depth and shown negated and rounded: -1234.567 reads
        // 1,234.57.
        FlowScene s(recordOf(c.recordScore, 0));
        s.start();
        s.h.tap("ScoreButton");
        EXPECT_TRUE(s.active("ScoreMenu"));
        EXPECT_FALSE(s.active("MainMenu"));
        EXPECT_EQ(s.h.get<Text>("RecordScoreText").text, c.text);
    }
}

TEST(GameMenus, ScoreMenuUsesTheCultureOfTheDevice)
{
    FlowScene s(recordOf(-1234.567f, 0));
    s.start();
    // The culture changes after the record was loaded, so the text must be formatted when the menu
    // opens.
    s.h.scene().setCulture(Culture{",", "."});
    s.gm().EnterScoreMenu();
    EXPECT_EQ(s.h.get<Text>("RecordScoreText").text, "Depth record: 1.234,57 kilometers");
}

TEST(GameMenus, ScoreMenuShowsTheRecordLoadedLastWithoutReadingTheFile)
{
    FlowScene s(recordOf(-2.5f, 0));
    s.start();
    {
        // The file is rewritten behind the running scene through a second DataFolder on the same
        // directory, while the controller still holds -2.5.
        EngineLog quiet;
        SaveSystem::SavePlayer(recordOf(-4.0f, 0), DataFolder(s.h.dataDir()), quiet);
    }

    s.gm().EnterScoreMenu();
    EXPECT_EQ(s.h.get<Text>("RecordScoreText").text, "Depth record: 2.50 kilometers");

    // Opening the character menu reads the file; the score menu then shows the new record.
    s.gm().EnterCharacterMenu();
    s.gm().EnterScoreMenu();
    EXPECT_EQ(s.h.get<Text>("RecordScoreText").text, "Depth record: 4.00 kilometers");
}

// --- Character menu: availability

struct AvailabilityCase
{
    const char* name;
    float recordScore;
    int lastAvailable; // buttons 1 to lastAvailable become active (0: none)
};

class GameMenusAvailability : public testing::TestWithParam<AvailabilityCase>
{
};

TEST_P(GameMenusAvailability, ButtonsUpToTheRecordDepthBecomeAvailable)
{
    const AvailabilityCase& c = GetParam();
    FlowScene s(recordOf(c.recordScore, 0));
    s.start();
    // These checks pin the starting state: any button from 1 up that is active later was switched
    // on by opening the menu, and button 0 was active all along.
    ASSERT_TRUE(s.active("CharButton0"));
    for (int i = 1; i < kButtons; ++i)
        ASSERT_FALSE(s.active(buttonName(i))) << "the scene data starts with only the first character available";

    s.h.tap("CharacterButton");
    EXPECT_TRUE(s.active("CharacterMenu"));
    EXPECT_FALSE(s.active("MainMenu"));
    EXPECT_TRUE(s.active("CharButton0"));
    for (int i = 1; i < kButtons; ++i)
        EXPECT_EQ(s.active(buttonName(i)), i <= c.lastAvailable) << buttonName(i);
}

// The limits are inclusive: -1.0 unlocks button 1 and -0.999 does not. At -12 the result stays at
// 11, as there is no further button to switch on.
INSTANTIATE_TEST_SUITE_P(Records, GameMenusAvailability,
                         testing::Values(AvailabilityCase{"FreshRecord", 0.0f, 0},
                                         AvailabilityCase{"JustShortOfOneKm", -0.999f, 0},
                                         AvailabilityCase{"ExactlyOneKm", -1.0f, 1},
                                         AvailabilityCase{"FiveAndAHalfKm", -5.5f, 5},
                                         AvailabilityCase{"ExactlyElevenKm", -11.0f, 11},
                                         AvailabilityCase{"DeeperThanElevenKm", -12.0f, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameMenus, CharacterMenuNeverHidesAButton)
{
    FlowScene s(recordOf(-1.0f, 0));
    s.start();
    // Both states contradict a record of 1 km, where only button 1 is earned. They survive only if
    // the menu switches earned buttons on and leaves the others, and button 0, alone.
    s.h.find("CharButton7").setActive(true);
    s.h.find("CharButton0").setActive(false);

    s.gm().EnterCharacterMenu();
    EXPECT_TRUE(s.active("CharButton1"));
    EXPECT_TRUE(s.active("CharButton7"));
    EXPECT_FALSE(s.active("CharButton0")) << "the first button is left as it is";
}

TEST(GameMenus, CharacterMenuTakesTheRecordFromTheSaveFile)
{
    // The scene starts with a record of 0 and the file changes to -3 afterwards, so buttons 1 to 3
    // appear only if opening the menu reads the file again.
    FlowScene s(recordOf(0.0f, 0));
    s.start();
    {
        EngineLog quiet;
        SaveSystem::SavePlayer(recordOf(-3.0f, 0), DataFolder(s.h.dataDir()), quiet);
    }
    s.gm().EnterCharacterMenu();
    EXPECT_FLOAT_EQ(s.gm().recordScore, -3.0f);
    EXPECT_TRUE(s.active("CharButton3"));
    EXPECT_FALSE(s.active("CharButton4"));
}

// --- Character menu: selection mark

class GameMenusSelection : public testing::TestWithParam<int>
{
};

TEST_P(GameMenusSelection, SelectedButtonTurnsGreyAndEveryOtherWhite)
{
    const int selected = GetParam();
    // The record stays at 0, so characters 3 and 11 are selected while their buttons are
    // unavailable; the mark must not depend on that.
    FlowScene s(recordOf(0.0f, selected));
    s.start();
    // Painting comes after the start and before the menu opens, so the differences checked below
    // come from opening the menu.
    paintDistinct(s);

    s.gm().EnterCharacterMenu();
    for (int i = 0; i < kButtons; ++i)
        expectNormalOnly(s, i, i == selected ? kGrey : kWhite);
}

// The first, a middle and the last button are selected, which covers both ends of the loop over
// the roster.
INSTANTIATE_TEST_SUITE_P(Characters, GameMenusSelection, testing::Values(0, 3, 11),
                         [](const auto& info) { return "Character" + std::to_string(info.param); });

TEST(GameMenus, NoRosterMatchLeavesEveryColourAsItWas)
{
    FlowScene s(recordOf(0.0f, 3));
    s.start();
    paintDistinct(s);
    // The roster links a button's position to a character number. The saved selection 3 is not in
    // it, and without a match neither grey nor white may be written.
    s.player().characterList = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};

    s.gm().EnterCharacterMenu();
    for (int i = 0; i < kButtons; ++i)
        EXPECT_EQ(s.h.get<Button>(buttonName(i)).colorBlock(), distinctColours(i)) << buttonName(i);
}

TEST(GameMenus, WithSeveralRosterMatchesTheLastMatchKeepsTheGrey)
{
    FlowScene s(recordOf(0.0f, 3));
    s.start();
    paintDistinct(s);
    // Button 2 ends up white although its entry also names character 3, because the later match at
    // 9 turns every other button white again.
    s.player().characterList = {0, 1, 3, 30, 4, 5, 6, 7, 8, 3, 10, 11}; // entries 2 and 9 name character 3

    s.gm().EnterCharacterMenu();
    for (int i = 0; i < kButtons; ++i)
        expectNormalOnly(s, i, i == 9 ? kGrey : kWhite);
}
} // namespace deepshaft::test
