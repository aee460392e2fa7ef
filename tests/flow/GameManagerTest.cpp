// The game flow on the flow fixture scene: registration, start-up, phases and time scale, saves,
// the game-over panel, adverts, the sound choice and the record loading.
#include "flow/FlowScene.h"

#include <cmath>
#include <filesystem>

namespace deepshaft::test
{
namespace
{
// A panel that is not in this list is never checked by expectShown. The SoundOn and SoundOff icons
// are left out, so tests that care about them assert them separately.
const char* const kPanels[] = {"MainMenu",  "SoundButton", "GameOverMenu", "ScoreMenu", "CharacterMenu",
                               "PauseMenu", "PauseButton", "JoyStick",     "HealthBar"};

// The panels and controls expected active; every other one of kPanels expected inactive.
void expectShown(FlowScene& s, std::initializer_list<std::string> shown)
{
    // Walking the full list rather than just the expected names also catches a panel that should
    // have been hidden and was left active.
    for (const char* name : kPanels)
    {
        const bool expected = std::find(shown.begin(), shown.end(), name) != shown.end();
        EXPECT_EQ(s.active(name), expected) << name;
    }
}

// Enters the game and marks the player in control, as the first stick input does.
void startPlaying(FlowScene& s)
{
    // The order matters: the tap starts the game and shows the controls, and the second call puts
    // the player in control. Periodic saves wait for that second step.
    s.h.tap("PlayButton");
    s.gm().PlayerStartedGame();
}
} // namespace

// --- Registration

TEST(GameManager, FirstControllerRegistersAndASecondOneRemovesItsObject)
{
    // There is no start() here, because the controller has already registered itself by the time
    // the fixture is constructed.
    FlowScene s;
    GameManager& first = s.gm();
    ASSERT_EQ(GameManager::registered(), &first);

    // The second controller is handled once finishCreation() has run. The handle to its object
    // stays usable afterwards, so alive() can report the removal.
    SceneObject extra = s.h.scene().createObject("SecondGameManager");
    s.h.scene().addComponent<GameManager>(extra);
    s.h.scene().finishCreation();

    EXPECT_FALSE(extra.alive());
    EXPECT_EQ(GameManager::registered(), &first);
}

TEST(GameManager, FreshControllerRegistersAfterBackToMenu)
{
    FlowScene s;
    s.start();
    // The handle must be taken before the reload; a lookup by name afterwards would find the new
    // object instead.
    SceneObject oldObject = s.h.find("GameManager");
    // Starting the game sets GameStarted on the old controller, so the false read from the fresh
    // one shows that the flag was not carried over.
    s.h.tap("PlayButton");

    s.gm().BackToMenu();
    s.h.frame(); // the reload happens at the end of this frame

    EXPECT_FALSE(oldObject.alive());
    ASSERT_NE(GameManager::registered(), nullptr);
    // Being non-null is not enough: the registration must point at the controller of the reloaded
    // scene, not at the destroyed one.
    EXPECT_EQ(GameManager::registered()->object(), s.h.find("GameManager"));
    EXPECT_FALSE(GameManager::registered()->GameStarted());
    s.h.frame();
    expectShown(s, {"MainMenu", "SoundButton"});
}

// --- Start-up

TEST(GameManager, StartUpShowsOnlyTheMainMenuAndTheSoundIcon)
{
    FlowScene s; // the scene data leaves every panel active
    s.start();

    expectShown(s, {"MainMenu", "SoundButton"});
    EXPECT_TRUE(s.active("SoundOn"));
    EXPECT_FALSE(s.active("SoundOff"));
    EXPECT_FALSE(s.gm().GameStarted());
    EXPECT_FALSE(s.gm().PlayerActive());
    EXPECT_FALSE(s.gm().GameOver());
    EXPECT_FALSE(s.gm().Pause());
}

TEST(GameManager, StartUpCreatesTheSaveFileLoadsTheRecordAndAsksForTheAdvert)
{
    // No save is given, so the folder starts without a file and the one found below can only come
    // from the start-up.
    FlowScene s;
    s.start();

    EXPECT_TRUE(std::filesystem::exists(s.savePath()));
    EXPECT_TRUE(s.h.log().contains("Record score loaded: 0"));
    // This has to be an ASSERT, because unitId(0) needs at least one request to exist.
    ASSERT_EQ(s.h.ads().loadRequests(), 1);
    EXPECT_EQ(s.h.ads().unitId(0), "flow-test-interstitial");
}

TEST(GameManager, StartUpTakesTheRecordFromAnExistingSaveFile)
{
    // The fixture switches to the invariant culture only after the start-up has run. The expected
    // log text is therefore built with the system culture, which on a machine with a decimal comma
    // gives -3,25.
    FlowScene s(recordOf(-3.25f, 2));
    s.start();

    EXPECT_FLOAT_EQ(s.gm().recordScore, -3.25f);
    // The start-up ran with the device's culture.
    EXPECT_TRUE(s.h.log().contains("Record score loaded: " + formatGeneral(-3.25f, Culture::fromSystem())));
}

TEST(GameManager, StartUpWithADamagedSaveFileKeepsDefaultsAndStillAsksForTheAdvert)
{
    // The raw bytes are used because no record is passed. A failed read must leave the record at 0
    // without cutting short the rest of the start-up, so the advert request and the sound icons
    // are checked as well.
    FlowScene s(std::nullopt, std::vector<std::uint8_t>{0x13, 0x37, 0x00, 0xFF, 0x42});
    s.start();

    EXPECT_FLOAT_EQ(s.gm().recordScore, 0.0f);
    EXPECT_FALSE(s.h.log().contains("Record score loaded"));
    EXPECT_EQ(s.h.ads().loadRequests(), 1);
    EXPECT_TRUE(s.active("SoundOn"));
    EXPECT_FALSE(s.active("SoundOff"));
}

// --- Record loading

struct BadSaveCase
{
    // This becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* name;
    bool remove;                     // no file at all
    std::vector<std::uint8_t> bytes; // otherwise the file's content
};

class GameManagerBadSave : public testing::TestWithParam<BadSaveCase>
{
};

TEST_P(GameManagerBadSave, LoadPlayerKeepsTheValuesHeld)
{
    const BadSaveCase& c = GetParam();
    // Starting from a valid record of -3.5 and character 4 lets the test tell values that were
    // kept from values reset to their defaults, which would be 0.
    FlowScene s(recordOf(-3.5f, 4));
    s.start();
    ASSERT_FLOAT_EQ(s.gm().recordScore, -3.5f);

    if (c.remove)
        std::filesystem::remove(s.savePath());
    else
        s.writeSaveBytes(c.bytes);
    ASSERT_FALSE(s.readSave().has_value()) << "the crafted file must not hold a save record";
    // The start-up has already logged a successful load of the good file; without clearing, the
    // check for a missing log line would fail.
    s.h.log().clear();

    s.gm().LoadPlayer();
    EXPECT_FLOAT_EQ(s.gm().recordScore, -3.5f);
    EXPECT_FALSE(s.h.log().contains("Record score loaded"));

    // The character menu opens with the values held: the record's buttons and the held selection.
    s.gm().EnterCharacterMenu();
    // A record of 3.5 km makes buttons 1 to 3 available. Button 4 stays inactive and still turns
    // grey, because the mark follows the held selection and not the availability.
    EXPECT_TRUE(s.active("CharButton3"));
    EXPECT_FALSE(s.active("CharButton4"));
    const glm::vec4 grey(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f);
    EXPECT_EQ(s.h.get<Button>("CharButton4").colorBlock().normalColor, grey);
    EXPECT_EQ(s.h.get<Button>("CharButton0").colorBlock().normalColor, glm::vec4(1.0f));
}

std::vector<std::uint8_t> garbageBytes()
{
    std::vector<std::uint8_t> bytes(370);
    // The pattern is fixed, so each run reads the same bytes: 11, 48, 85 and so on, wrapping at
    // 256, so that index 7 gives 270 - 256 = 14.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 37u + 11u) & 0xFFu);
    return bytes;
}

// The three cases fail at different points: there is no file, the content cannot be parsed, or the
// stream is well formed and only its class name is wrong.
INSTANTIATE_TEST_SUITE_P(Files, GameManagerBadSave,
                         testing::Values(BadSaveCase{"Missing", true, {}},
                                         BadSaveCase{"Damaged", false, garbageBytes()},
                                         BadSaveCase{"ForeignRecord", false, foreignClassStream()}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Phases and time scale

TEST(GameManager, EnteringPlayingDyingAndPausingSetFlagsAndControls)
{
    FlowScene s;
    s.start();
    GameManager& gm = s.gm();
    // GamePaused() and Pause() are two ways to ask the same question, so they are compared after
    // the changes of phase.
    auto pausedFlagsAgree = [&] { EXPECT_EQ(gm.GamePaused(), gm.Pause()); };

    // After the tap the game has started and the controls are visible, yet the player is not in
    // control until PlayerStartedGame().
    s.h.tap("PlayButton");
    EXPECT_TRUE(gm.GameStarted());
    EXPECT_FALSE(gm.PlayerActive());
    expectShown(s, {"SoundButton", "PauseButton", "JoyStick", "HealthBar"});
    pausedFlagsAgree();

    gm.PlayerStartedGame();
    gm.PlayerStartedGame(); // every stick frame calls it again
    EXPECT_TRUE(gm.PlayerActive());
    expectShown(s, {"SoundButton", "PauseButton", "JoyStick", "HealthBar"});

    // Pausing hides the stick, the pause button and the health bar together; resuming must bring
    // back all three and leave the player in control.
    s.h.tap("PauseButton");
    EXPECT_TRUE(gm.GamePaused());
    expectShown(s, {"SoundButton", "PauseMenu"});
    pausedFlagsAgree();

    s.h.tap("ResumeButton");
    EXPECT_FALSE(gm.GamePaused());
    EXPECT_TRUE(gm.PlayerActive());
    expectShown(s, {"SoundButton", "PauseButton", "JoyStick", "HealthBar"});
    pausedFlagsAgree();

    // This takes away only the stick and the control. The game stays started and can still be
    // paused, as in the stretch between a fatal hit and the game-over panel.
    gm.InactivateJoystick();
    EXPECT_FALSE(gm.PlayerActive());
    EXPECT_TRUE(gm.GameStarted());
    expectShown(s, {"SoundButton", "PauseButton", "HealthBar"});

    // Game over is added to the started state and does not replace it, so both flags are true from
    // here on.
    gm.PlayerDies();
    EXPECT_TRUE(gm.GameOver());
    EXPECT_TRUE(gm.GameStarted());
    expectShown(s, {"SoundButton", "GameOverMenu"});
    pausedFlagsAgree();
}

TEST(GameManager, TimeScaleIsZeroWhilePausedAndPointEightOtherwise)
{
    FlowScene s;
    s.start();
    EXPECT_FLOAT_EQ(s.h.scene().time().timeScale(), 0.8f);

    startPlaying(s);
    s.h.frame();
    EXPECT_FLOAT_EQ(s.h.scene().time().timeScale(), 0.8f);

    s.gm().PauseGame();
    s.h.frame();
    EXPECT_FLOAT_EQ(s.h.scene().time().timeScale(), 0.0f);
    // A scale of 0 should stop the game clock completely, so the value after two simulated seconds
    // is compared for exact equality.
    const double clock = s.h.scene().time().clock();
    s.h.simulate(2.0f);
    EXPECT_EQ(s.h.scene().time().clock(), clock);

    s.gm().ResumeGame();
    s.h.frame();
    EXPECT_FLOAT_EQ(s.h.scene().time().timeScale(), 0.8f);
}

TEST(GameManager, BackToMenuWhilePausedRunsTheFreshSceneAtPointEight)
{
    FlowScene s;
    s.start();
    startPlaying(s);
    s.h.tap("PauseButton");
    s.h.frame();
    // The old scene has to be at scale 0 when it is left; otherwise the test could not show that
    // the fresh one starts running again.
    ASSERT_FLOAT_EQ(s.h.scene().time().timeScale(), 0.0f);

    s.h.tap("PauseMenuButton"); // BackToMenu; the fresh scene is in place after this frame
    s.h.frame();
    // s.gm() looks the controller up on every call. A reference kept from before the reload would
    // point into the destroyed scene.
    EXPECT_FALSE(s.gm().Pause());
    EXPECT_FLOAT_EQ(s.h.scene().time().timeScale(), 0.8f);
    // Beyond the scale being right, the clock itself has to move on in the next frame.
    const double clock = s.h.scene().time().clock();
    s.h.frame();
    EXPECT_GT(s.h.scene().time().clock(), clock);
}

// --- Saves

TEST(GameManager, NoPeriodicSaveBeforeThePlayerIsInControl)
{
    FlowScene s;
    s.start();
    // takeSave() deletes the file, so this discards the start-up save and the later call can
    // report only a new one.
    s.takeSave();
    s.h.tap("PlayButton");
    // Twelve seconds of game time span two full save periods, so a timer running without the
    // player in control would show.
    s.h.simulateGameTime(12.0f);
    EXPECT_FALSE(s.takeSave());
}

TEST(GameManager, LateStartCatchesUpOnePeriodPerFrameThenSavesEveryFiveSeconds)
{
    FlowScene s;
    s.start();
    s.h.simulateGameTime(23.0f); // in the main menu: the due time stays at 0
    ASSERT_GE(s.h.scene().time().clock(), 23.0);
    startPlaying(s);
    s.takeSave();

    // Due times 5, 10, 15, 20 and 25 s: five frames in a row save, the sixth does not.
    for (int i = 0; i < 5; ++i)
    {
        // Each saving frame moves the due time on by one period and does not jump to the clock.
        // With the clock a little past 23 the due time goes 0, 5, 10, 15, 20, 25, and at 25 it is
        // ahead again.
        s.h.frame();
        EXPECT_TRUE(s.takeSave()) << "catch-up frame " << i;
    }
    s.h.frame();
    EXPECT_FALSE(s.takeSave());

    // From then on one save in the first frame whose clock has passed the next multiple of 5 s.
    std::vector<double> saveClocks;
    double before = s.h.scene().time().clock();
    // Stopping just past 36 s leaves 35 behind and 40 still ahead, which fixes the number of saves
    // at three.
    while (s.h.scene().time().clock() < 36.0)
    {
        s.h.frame();
        const double now = s.h.scene().time().clock();
        if (s.takeSave())
        {
            saveClocks.push_back(now);
            // The list already holds the current save, hence the -1: the first entry is due at 25
            // s, the second at 30 and the third at 35.
            const double due = 25.0 + 5.0 * static_cast<double>(saveClocks.size() - 1);
            EXPECT_GT(now, due);
            // The small allowance absorbs rounding in the accumulated clock when a frame ends
            // almost exactly on the due time.
            EXPECT_LE(before, due + 1e-4); // the frame before had not passed it
        }
        before = now;
    }
    EXPECT_EQ(saveClocks.size(), 3u); // at 25, 30 and 35 s
}

TEST(GameManager, PauseSavesOnceAndTheClockHoldsTheNextPeriodicSave)
{
    FlowScene s;
    s.start();
    startPlaying(s);
    s.h.frame(); // the first periodic save: the next is due at 5 s
    s.takeSave();

    s.gm().PauseGame();
    // The pause save is made inside the call itself, so no frame is needed before looking for it.
    EXPECT_TRUE(s.takeSave());
    s.h.simulate(10.0f);
    EXPECT_FALSE(s.takeSave());

    s.gm().ResumeGame();
    // The clock stood just after 0 during the pause, so five more seconds of game time carry it
    // past the due time of 5 s.
    s.h.simulateGameTime(5.0f);
    EXPECT_TRUE(s.takeSave());
}

TEST(GameManager, StepBackToMenuShowsTheMainMenuAndSaves)
{
    FlowScene s;
    s.start();
    s.h.tap("CharacterButton");
    // The start-up already wrote a file; removing it here ties the next one to the back button.
    s.takeSave();

    s.h.tap("CharacterBackButton");
    EXPECT_TRUE(s.takeSave());
    expectShown(s, {"MainMenu", "SoundButton"});

    s.h.tap("ScoreButton");
    s.h.tap("ScoreBackButton");
    EXPECT_TRUE(s.takeSave());
    expectShown(s, {"MainMenu", "SoundButton"});
}

// --- Game over

TEST(GameManager, EveryPlayerDiesSavesSetsThePanelsAndTheTextAgain)
{
    FlowScene s;
    s.start();
    startPlaying(s);
    s.h.frame();
    s.takeSave();
    ASSERT_FALSE(s.player().gamesPlayed);

    s.player().depth.conversionToKM = -1.5f;
    s.gm().PlayerDies();
    ASSERT_TRUE(std::filesystem::exists(s.savePath()));
    EXPECT_FALSE(s.readSave()->gamesPlayed) << "the first save at a death comes before the mark";
    EXPECT_TRUE(s.player().gamesPlayed);
    EXPECT_EQ(s.h.get<Text>("ScorePerGameText").text, "Depth reached: 1.50 kilometers");

    // The death sequence may call it again: the panels, the text and the save follow once more.
    s.h.find("HealthBar").setActive(true);
    s.h.find("GameOverMenu").setActive(false);
    s.player().depth.conversionToKM = -2.0f;
    s.takeSave();
    s.gm().PlayerDies();
    EXPECT_TRUE(s.readSave()->gamesPlayed);
    EXPECT_EQ(s.h.get<Text>("ScorePerGameText").text, "Depth reached: 2.00 kilometers");
    expectShown(s, {"SoundButton", "GameOverMenu"});
    EXPECT_TRUE(s.gm().GameOver());
    EXPECT_FALSE(s.gm().PlayerActive());
}

TEST(GameManager, DepthReachedShowsTheNegatedDepthWithTwoDecimalsAndGroups)
{
    struct TextCase
    {
        float conversionToKM;
        const char* text;
    };
    const TextCase cases[] = {
        {-1.2345f, "Depth reached: 1.23 kilometers"},
        {-1234.5f, "Depth reached: 1,234.50 kilometers"},
        {0.0f, "Depth reached: 0.00 kilometers"},
        {0.25f, "Depth reached: -0.25 kilometers"}, // a death above the start level is not clamped
    };
    FlowScene s;
    s.start();
    startPlaying(s);
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        s.player().depth.conversionToKM = c.conversionToKM;
        s.gm().PlayerDies();
        EXPECT_EQ(s.h.get<Text>("ScorePerGameText").text, c.text);
    }

    s.h.scene().setCulture(Culture{",", "."});
    s.player().depth.conversionToKM = -1234.5f;
    s.gm().PlayerDies();
    EXPECT_EQ(s.h.get<Text>("ScorePerGameText").text, "Depth reached: 1.234,50 kilometers");
}

// --- Adverts

TEST(GameManager, APauseIsOnTheDiskBeforeThePauseShows)
{
    FlowScene s;
    s.start();
    startPlaying(s);
    s.h.stopWaitingForWrites();
    const std::string path = s.savePath();
    s.h.frame();
    s.takeSave();

    // A paused game may be left for good: its save is in place when the pause returns.
    s.gm().PauseGame();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(s.h.scene().system<const DataFolder>().writesWaiting(), 0u);
    s.gm().ResumeGame();
    s.takeSave();

    // The frame hands a death's save to the writer and goes on; the save lands all the same.
    s.gm().PlayerDies();
    EXPECT_TRUE(s.readSave().has_value());
}

TEST(GameManager, LoadedAdvertShowsOnPauseOnceUntilTheResumeAsksForANewOne)
{
    FlowScene s;
    s.start(); // the start-up request has completed
    startPlaying(s);

    s.gm().PauseGame();
    EXPECT_EQ(s.h.ads().shownCount(), 1);

    // Even with an advert ready again, none shows before a resume.
    s.gm().LoadInterstitialAd();
    // The frame completes the request, so an advert is ready and only the memory of the one
    // already shown can hold it back.
    s.h.frame();
    s.gm().PauseGame();
    EXPECT_EQ(s.h.ads().shownCount(), 1);

    // Earlier requests came from the start-up and from the explicit call above, so the resume is
    // measured against the current count.
    const int requests = s.h.ads().loadRequests();
    s.gm().ResumeGame();
    EXPECT_EQ(s.h.ads().loadRequests(), requests + 1);
    // Without this frame the new request would still be pending and the pause would find nothing
    // to show.
    s.h.frame();
    s.gm().PauseGame();
    EXPECT_EQ(s.h.ads().shownCount(), 2);
}

TEST(GameManager, AtMostOneAdvertAcrossRepeatedDeaths)
{
    FlowScene s;
    s.start();
    startPlaying(s);
    s.gm().PlayerDies();
    ASSERT_EQ(s.h.ads().shownCount(), 1);

    // A second advert is made ready on purpose; otherwise the count would stay at 1 merely for
    // lack of one.
    s.gm().LoadInterstitialAd();
    s.h.frame();
    s.gm().PlayerDies();
    s.gm().PlayerDies();
    EXPECT_EQ(s.h.ads().shownCount(), 1);
}

TEST(GameManager, NothingShowsWhileTheAdvertLoadsAndTheNextGameOverTriesAgain)
{
    FlowScene s;
    // Holding must begin before start(), whose frame would otherwise complete the start-up
    // request.
    s.h.holdAdverts(true);
    s.start();
    startPlaying(s);

    s.gm().PauseGame();
    EXPECT_EQ(s.h.ads().shownCount(), 0);
    s.gm().ResumeGame();
    s.gm().PlayerDies();
    EXPECT_EQ(s.h.ads().shownCount(), 0);

    s.h.holdAdverts(false);
    s.h.frame();
    // The attempts that found nothing loaded must not count as shown, so this later death still
    // gets its advert.
    s.gm().PlayerDies();
    EXPECT_EQ(s.h.ads().shownCount(), 1);
}

// --- Sound and quitting

TEST(GameManager, TwoTurnSoundsRestoreTheFlagAndTheIcons)
{
    FlowScene s;
    s.start();
    // Sound starts switched on, so the first tap gives false and the second returns to true.
    const bool expected[] = {false, true};
    for (bool soundNow : expected)
    {
        SCOPED_TRACE(soundNow);
        s.h.tap("SoundButton");
        EXPECT_EQ(s.gm().sound, soundNow);
        EXPECT_EQ(s.active("SoundOn"), soundNow);
        EXPECT_EQ(s.active("SoundOff"), !soundNow);
        // The switch has it after the frame step; audio follows.
        EXPECT_EQ(s.h.get<SoundController>("SoundBox").sound, soundNow);
        EXPECT_EQ(s.h.audio().paused(), !soundNow);
    }
}

TEST(GameManager, QuitGameAsksTheApplicationToQuit)
{
    FlowScene s;
    s.start();
    ASSERT_FALSE(s.h.scene().quitRequested());
    // Quitting is a request recorded on the scene, which is why the test can carry on and read it.
    s.h.tap("QuitButton");
    EXPECT_TRUE(s.h.scene().quitRequested());
}
} // namespace deepshaft::test
