// The game-flow controller of the scene "Game": the menu panels and in-play controls, the flags that
// tell every other behaviour which phase the game is in, the global time scale, the sound choice of the
// menus, saving while the player is in control, the game-over text and the full-screen advert.
//
// GameManager.cpp holds the flow (creation, start-up, frame step, play, pause, sound, scene changes);
// GameMenus.cpp holds the score and character menus.
#pragma once
#include "platform/ads/InterstitialAdService.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Registered.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ColorBlock.h"

#include "run/RunFlow.h"

#include <string>
#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;
class PlayerController;
class Text;

class GameManager final : public Behaviour, public RunFlow
{
  public:
    static void describe(ComponentSchema<GameManager>& schema);
    DS_COMPONENT_NAME(GameManager)
    // A freed controller leaves no dangling registration behind.
    ~GameManager() override;
    // First in every frame: the time scale set here is the one the player's step may lower afterwards.
    int executionOrder() const override { return -200; }

    // The process-wide controller of the loaded scene; none once its object is destroyed.
    static Registered<GameManager> instance;
    // The same as `instance`.
    static GameManager* registered();
    // The object that PlayAgain leaves behind across the scene reload, telling the next controller to go
    // straight into the run.
    static constexpr const char* kPlayAgainNote = "PlayAgainRequest";

    std::string interstitialAdID;                       // ad unit of the full-screen advert
    SceneObject pauseButton;                            // pause control shown during play
    std::vector<SceneObject> characterSelectionButtons; // one button per roster entry, in roster order
    float recordScore = 0.0f;                           // km, the stored record: 0 or negative, deeper is lower
    bool sound = true;                                  // true while sound is on; copied from the switch at creation

    // Read-only phase flags for the other behaviours.
    bool GamePaused() const { return pause; }
    bool GameStarted() const override { return gameStarted; }
    bool PlayerActive() const override { return playerActive; }
    bool GameOver() const override { return gameOver; }
    bool Pause() const override { return pause; }
    bool soundIsOn() const override { return sound; }
    float storedRecord() const override { return recordScore; }
    SceneObject pauseControl() const override { return pauseButton; }
    const std::vector<SceneObject>& characterButtons() const override { return characterSelectionButtons; }

    // Operations (menu controls and the player)
    void LoadPlayer();                  // takes the record and the selected character from the save file
    void LoadInterstitialAd();          // asks for the advert to load; nothing waits for it
    void showInterstitialAd();          // shows the advert once it has loaded, at most once until the next resume
    void EnterGame();                   // main menu to the ready state of a run
    void EnterScoreMenu();              // shows the record depth
    void EnterCharacterMenu();          // shows the character buttons, available by record, the selected one marked
    void PlayerStartedGame() override;  // the first stick input or jump: the player is in control
    void InactivateJoystick() override; // the character has died: the controls go
    void PlayerDies() override;         // the run has ended: save, game-over panel with the depth, advert
    void PauseGame();                   // stops the game clock, saves and may show the advert
    void ResumeGame();                  // back to the paused phase; a new advert is asked for
    void TurnSound();                   // flips the sound choice and its icons
    void BackToMenu();                  // reloads the scene; only the sound switch and the save file carry over
    void PlayAgain();                   // game over straight to a fresh run: the scene reloads and enters play at once
    void StepBackToMenu();              // from a sub-menu to the main menu, saving the character choice
    void QuitGame();                    // ends the application

    // Hooks
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

  private:
    // The registered player, or null when the scene holds none.
    static PlayerController* player();
    // Switches one icon on and the other off to match `sound`.
    void showSoundIcons();

    InterstitialAd myInterstitialAd; // created at start-up for interstitialAdID
    bool wasAdShowed = false;        // an advert has shown since start-up or the last resume
    SceneObject mainMenu;            // main menu panel
    SceneObject gameOverMenu;        // game-over panel
    SceneObject scoreMenu;           // score menu panel
    SceneObject characterMenu;       // character menu panel
    SceneObject pauseMenu;           // pause panel
    SceneObject soundButton;         // sound control of the main menu
    SceneObject soundOn;             // icon while sound is on
    SceneObject soundOff;            // icon while sound is off
    SceneObject JoyStick;            // on-screen joystick
    SceneObject healthBar;           // health meter widget
    Ref<Text> scorePerGameText;      // depth line of the game-over panel
    Ref<Text> record_scoreText;      // record line of the score menu
    int newCharID = 0;               // selected character as stored in the save file
    ColorBlock buttonColor{glm::vec4(0.0f),
                           glm::vec4(0.0f),
                           glm::vec4(0.0f),
                           glm::vec4(0.0f),
                           glm::vec4(0.0f),
                           0.0f,
                           0.0f};   // working copy of the colour set being changed
    bool gameStarted = false;       // the player has entered the game
    bool playerActive = false;      // play has begun and the character is alive
    bool gameOver = false;          // the run has ended
    bool pause = false;             // the game is paused
    float nextExecutionTime = 0.0f; // seconds of the game clock; the periodic save is due once it is passed
    float period = 5.0f;            // seconds of the game clock between periodic saves
};
} // namespace deepshaft
