// The game flow: creation and start-up, the frame step, entering a run, pausing, the end of a run, the
// sound choice and the scene changes.
#include "flow/GameManager.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

#include "flow/SoundController.h"
#include "persistence/SaveSystem.h"
#include "player/MovementRules.h"
#include "player/PlayerController.h"

namespace deepshaft
{
namespace
{
constexpr float kPausedTimeScale = 0.0f;
} // namespace

Registered<GameManager> GameManager::instance;

void GameManager::describe(ComponentSchema<GameManager>& schema)
{
    schema.field("interstitialAdID", &GameManager::interstitialAdID)
        .field("mainMenu", &GameManager::mainMenu)
        .required()
        .field("gameOverMenu", &GameManager::gameOverMenu)
        .required()
        .field("scoreMenu", &GameManager::scoreMenu)
        .required()
        .field("characterMenu", &GameManager::characterMenu)
        .required()
        .field("pauseMenu", &GameManager::pauseMenu)
        .required()
        .field("pauseButton", &GameManager::pauseButton)
        .required()
        .field("soundButton", &GameManager::soundButton)
        .required()
        .field("soundOn", &GameManager::soundOn)
        .required()
        .field("soundOff", &GameManager::soundOff)
        .required()
        .field("characterSelectionButtons", &GameManager::characterSelectionButtons)
        .required()
        .field("JoyStick", &GameManager::JoyStick)
        .required()
        .field("healthBar", &GameManager::healthBar)
        .required()
        .field("scorePerGameText", &GameManager::scorePerGameText)
        .required()
        .field("record_scoreText", &GameManager::record_scoreText)
        .required()
        .field("period", &GameManager::period);

    schema.operation("LoadPlayer", &GameManager::LoadPlayer)
        .operation("LoadInterstitialAd", &GameManager::LoadInterstitialAd)
        .operation("showInterstitialAd", &GameManager::showInterstitialAd)
        .operation("EnterGame", &GameManager::EnterGame)
        .operation("EnterScoreMenu", &GameManager::EnterScoreMenu)
        .operation("EnterCharacterMenu", &GameManager::EnterCharacterMenu)
        .operation("PlayerStartedGame", &GameManager::PlayerStartedGame)
        .operation("InactivateJoystick", &GameManager::InactivateJoystick)
        .operation("PlayerDies", &GameManager::PlayerDies)
        .operation("PauseGame", &GameManager::PauseGame)
        .operation("ResumeGame", &GameManager::ResumeGame)
        .operation("TurnSound", &GameManager::TurnSound)
        .operation("BackToMenu", &GameManager::BackToMenu)
        .operation("PlayAgain", &GameManager::PlayAgain)
        .operation("StepBackToMenu", &GameManager::StepBackToMenu)
        .operation("QuitGame", &GameManager::QuitGame);
}

GameManager::~GameManager()
{
    if (instance == this)
        instance = nullptr;
}

GameManager* GameManager::registered()
{
    return instance;
}

PlayerController* GameManager::player()
{
    return PlayerController::instance;
}

// --- Creation, start-up and the frame step

void GameManager::onCreate()
{
    // 1. The sound choice comes from the switch that survives scene loads. The lookup by name yields the
    //    oldest "SoundBox", so right after a reload it is the surviving switch, not the scene's fresh copy.
    if (auto* soundSwitch = scene().find("SoundBox").component<SoundController>())
        sound = soundSwitch->sound;
    else
        scene().log().error("GameManager: no SoundBox with a SoundController; sound stays on");

    // 2. The first controller, or the first after the previous one's scene went, registers.
    if (registered() == nullptr)
    {
        instance = this;
        registerAsTheFlow(object());
        return;
    }

    // 3. A second controller in the same scene removes itself.
    if (instance != this)
        scene().destroy(object());
}

void GameManager::onStart()
{
    // 1. The advert of this scene.
    myInterstitialAd = InterstitialAd(&scene().system<InterstitialAdService>(),
                                      scene().system<InterstitialAdService>().create(interstitialAdID));

    // 2. The main menu shows; every other panel and the in-play controls wait.
    mainMenu.setActive(true);
    soundButton.setActive(true);
    gameOverMenu.setActive(false);
    scoreMenu.setActive(false);
    characterMenu.setActive(false);
    pauseMenu.setActive(false);
    pauseButton.setActive(false);
    JoyStick.setActive(false);
    healthBar.setActive(false);

    // 3. A first start writes a fresh save file from the player's initial values.
    if (PlayerController* p = player())
        p->CreateSaveFiles();

    // 4. Record and selected character for the menus.
    LoadPlayer();

    // 5. The advert loads in the background while the menus show.
    LoadInterstitialAd();

    // 6. The icon of the current sound choice.
    showSoundIcons();

    // 7. A replay asked for by the scene before this one goes straight into the run, so the main menu
    //    never shows in between.
    bool replay = false;
    for (SceneObject note = scene().find(kPlayAgainNote); note; note = scene().find(kPlayAgainNote))
    {
        scene().destroy(note);
        replay = true;
    }
    if (replay)
        EnterGame();
}

void GameManager::onFrame()
{
    // 1. Periodic save while the player is in control. The due time moves by one period from its previous
    //    value, so after a long menu stay it catches up one period per frame.
    if (scene().time().clock() > static_cast<double>(nextExecutionTime) && playerActive)
    {
        nextExecutionTime += period;
        if (PlayerController* p = player())
            p->SavePlayer();
    }

    // 2. Time scale: frozen while paused, otherwise the game's normal pace.
    scene().time().setTimeScale(pause ? kPausedTimeScale : kRunningTimeScale);

    // 3. The sound choice goes to the surviving switch, found by name every frame.
    if (auto* soundSwitch = scene().find("SoundBox").component<SoundController>())
        soundSwitch->sound = sound;
}

// --- Saves and adverts

void GameManager::LoadPlayer()
{
    // No record (no file, or a damaged or foreign one): keep the values held.
    const auto record = SaveSystem::LoadPlayer(scene().system<const DataFolder>(), scene().log());
    if (!record)
        return;
    newCharID = record->newCharID;
    recordScore = record->recordScore;
    scene().log().info("Record score loaded: " + formatGeneral(recordScore, scene().culture()));
}

void GameManager::LoadInterstitialAd()
{
    myInterstitialAd.load(AdRequest{});
}

void GameManager::showInterstitialAd()
{
    // One advert per pause or game over at most; an advert still loading is simply skipped.
    if (!myInterstitialAd.isLoaded() || wasAdShowed)
        return;
    myInterstitialAd.show();
    wasAdShowed = true;
}

// --- A run

void GameManager::EnterGame()
{
    // 1. The menus go, the in-play controls come.
    mainMenu.setActive(false);
    gameOverMenu.setActive(false);
    scoreMenu.setActive(false);
    characterMenu.setActive(false);
    pauseButton.setActive(true);
    JoyStick.setActive(true);
    healthBar.setActive(true);

    // 2. The run is ready; the player takes the save record (and a character chosen in the menu) again.
    gameStarted = true;
    if (PlayerController* p = player())
        p->LoadPlayer();
}

void GameManager::PlayerStartedGame()
{
    playerActive = true;
    healthBar.setActive(true);
}

void GameManager::InactivateJoystick()
{
    playerActive = false;
    JoyStick.setActive(false);
}

void GameManager::PlayerDies()
{
    PlayerController* p = player();

    // 1. Save first: the games-played mark set below reaches the file only with a later save.
    if (p != nullptr)
        p->SavePlayer();

    // 2. The run is over.
    playerActive = false;
    gameOver = true;

    // 3. Only the game-over panel stays.
    gameOverMenu.setActive(true);
    healthBar.setActive(false);
    scoreMenu.setActive(false);
    characterMenu.setActive(false);
    pauseButton.setActive(false);
    JoyStick.setActive(false);

    // 4. Mark the played run, 5. show the depth reached (positive below the start, not clamped).
    if (p != nullptr)
    {
        p->gamesPlayed = true;
        if (Text* text = scorePerGameText.get())
            text->text = "Depth reached: " + formatN2(-p->depth.conversionToKM, scene().culture()) + " kilometers";
    }

    // 6. The advert, if it has loaded.
    showInterstitialAd();
}

// --- Pause

void GameManager::PauseGame()
{
    // The clock stops at the next frame step; the progress so far is saved now.
    pause = true;
    pauseMenu.setActive(true);
    pauseButton.setActive(false);
    healthBar.setActive(false);
    JoyStick.setActive(false);
    if (PlayerController* p = player())
        p->SavePlayer();
    // A paused game may be left for good (the phone's home button, a closed lid): the save reaches the
    // disk before the pause shows.
    scene().system<const DataFolder>().finishWrites();
    showInterstitialAd();
}

void GameManager::ResumeGame()
{
    pause = false;
    pauseMenu.setActive(false);
    pauseButton.setActive(true);
    healthBar.setActive(true);
    JoyStick.setActive(true);
    // A new advert for the next pause or game over.
    LoadInterstitialAd();
    wasAdShowed = false;
}

// --- Sound and scene changes

void GameManager::TurnSound()
{
    // The switch takes the new choice at the next frame step.
    sound = !sound;
    showSoundIcons();
}

void GameManager::showSoundIcons()
{
    soundOn.setActive(sound);
    soundOff.setActive(!sound);
}

void GameManager::BackToMenu()
{
    // A fresh scene brings every object back to its initial state; nothing is saved here.
    scene().loadScene("Game");
}

void GameManager::PlayAgain()
{
    // The reload gives the fresh run; a marker that survives it tells the next controller to skip the menu.
    if (!scene().find(kPlayAgainNote))
        scene().markSurvivesLoad(scene().createObject(kPlayAgainNote));
    scene().loadScene("Game");
}

void GameManager::StepBackToMenu()
{
    characterMenu.setActive(false);
    scoreMenu.setActive(false);
    mainMenu.setActive(true);
    // Keeps a character chosen in the character menu.
    if (PlayerController* p = player())
        p->SavePlayer();
}

void GameManager::QuitGame()
{
    scene().requestQuit();
}
} // namespace deepshaft
