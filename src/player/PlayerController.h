// The player's character: its lasting progress, its start-up and its nineteen-stage frame step, over parts
// that each keep their own state: movement (player/Movement.h), the meters (player/Meters.h), depth and the
// record the run began with (player/DepthRecord.h), hazards and the fireballs' aim (player/Hazards.h), and
// the announcements (player/Announcements.h). Scene data still names every field on this component; the
// schema routes each name to its part. The stages live in files by concern:
//   PlayerController.cpp  creation, start-up, LoadPlayer / SavePlayer, onFrame (the stage order)
//   PlayerMovement.cpp    stages 2, 3, 7, 13, 14 and Jump
//   PlayerCamera.cpp      camera placement after all frame steps
//   PlayerDepth.cpp       stages 5, 6, 8, 17, 19 and the fog routine
//   PlayerAnnouncements.cpp  the banner and sound routines of records, unlocks and fireballs
//   PlayerMeters.cpp      stages 10, 12, 15, 16, 18, the pad contacts and their routines
//   PlayerHazards.cpp     stages 9, 11, the hazard contacts, the death sequence and delayGameOver
//   PlayerFireballs.cpp   launches and slow motion (stage 1, the aim, is in Hazards.h)
//   PlayerRoster.cpp      SelectCharacter1 to SelectCharacter12
//   PlayerSurfaces.cpp    the downward surface test of each physics step
#pragma once
#include "platform/audio/SoundClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Registered.h"
#include "platform/core/TimedRoutine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Material.h"
#include "platform/ui/ColorBlock.h"

#include "player/Announcements.h"
#include "player/DepthRecord.h"
#include "player/Hazards.h"
#include "player/Meters.h"
#include "player/Movement.h"
#include "player/PlayerInputFeed.h"
#include "run/RunEnd.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;
class Animator;
class AudioSource;
class CharacterMover;
class FixedTouchField;
class Joystick;
class MeshRenderer;
class Slider;
class Text;

class PlayerController final : public Behaviour
{
  public:
    static void describe(ComponentSchema<PlayerController>& schema);
    DS_COMPONENT_NAME(PlayerController)
    // Runs right after GameManager, so the slow-motion time scales set here win for the next frame.
    int executionOrder() const override { return -100; }
    // Gives up the registration, so the next scene's player registers anew.
    ~PlayerController() override;

    static Registered<PlayerController> instance;

    // Identity and components
    Animator* anim = nullptr;
    CharacterMover* controller = nullptr;
    AudioSource* audioSource = nullptr;

    // Persistent progress
    float recordScore = 0.0f; // km, 0 or negative; more negative is deeper
    bool gamesPlayed = false;
    int newCharID = 0; // child index of the shown model in the character holder
    bool pirateUnlocked = false;
    bool santaUnlocked = false;
    bool hipsterUnlocked = false;
    bool wizardUnlocked = false;
    bool cowboyUnlocked = false;
    bool vikingUnlocked = false;
    bool doctorUnlocked = false;
    bool agile_coachUnlocked = false;
    bool sumoUnlocked = false;
    bool astronautUnlocked = false;
    bool ninjaUnlocked = false;

    // How the character moves: controls, tuning and the run's motion.
    Movement movement;

    // Where the steering, the jump and the look drag come from; never scene data.
    PlayerInputFeed input;

    // Follow camera
    Ref<FixedTouchField> TouchField;
    SceneObject fixedCameraPosition;
    float CameraAngle = 0.0f;       // degrees
    float CameraAngleSpeed = 0.55f; // degrees per pixel of drag

    // Depth, the record the run began with, and the levels passed.
    DepthRecord depth;

    // The instructions, the depth board and the run's banners with their sounds.
    Announcements announcements;

    // Health and the three resource meters, with their pads' looks and sound.
    Meters meters;

    // What ends a run, and the fireballs' launcher and aim.
    Hazards hazards;

    // Character roster
    std::vector<int> characterList;
    ColorBlock buttonColor;

    // Surface highlighting
    std::optional<RaycastHit> hit;
    std::vector<SceneObject> hitObject;

    // Operations
    void LoadPlayer();
    void SavePlayer();
    void CreateSaveFiles();
    void Jump();
    // A jump asked for beside the on-screen button (a key, a played-back frame): it jumps as a tap on the
    // button would, so only while the button shows.
    void PressJump();
    void SelectCharacter1();
    void SelectCharacter2();
    void SelectCharacter3();
    void SelectCharacter4();
    void SelectCharacter5();
    void SelectCharacter6();
    void SelectCharacter7();
    void SelectCharacter8();
    void SelectCharacter9();
    void SelectCharacter10();
    void SelectCharacter11();
    void SelectCharacter12();

    // Hooks
    void onCreate() override;
    void onStart() override;
    void onPhysicsStep(float dt) override;
    void onFrame() override;
    void onAfterFrame() override;
    void onTriggerEnter(SceneObject other) override;
    void onTriggerStay(SceneObject other) override;
    void onTriggerLeave(SceneObject other) override;

    // Routines
    TimedRoutine ChangeFogColor();
    // Shows `banner` for `seconds` of game time, then hides it and sets `doneAfter` when one is given.
    TimedRoutine showBanner(SceneObject banner, float seconds, bool* doneAfter = nullptr);
    // Plays `clip` unless `played` is set (playOnce), then after `seconds` sets `played` to `playedAfter`:
    // true keeps the sound from playing again in the run, false lets it play again.
    TimedRoutine playGuarded(const SoundClip& clip, bool& played, float seconds, bool playedAfter);
    TimedRoutine delayResource(int pad);     // charging stops a while after leaving the pad's zone
    TimedRoutine delayRsrcAnnounce(int pad); // the pad's charging banner goes a while after
    TimedRoutine delayGameOver();
    TimedRoutine spawnFireball();
    TimedRoutine delaySlowMotion();

  private:
    // Stages of the frame step, in the order onFrame runs them (stage 1 is the hazards part's followDecoy).
    void groundTest();       // 2
    void timeScaleRule();    // 3
    void showPanels();       // 5
    void showDepth();        // 6
    void showJumpButton();   // 7
    void checkRecord();      // 8
    void hazardDeathCheck(); // 9
    void showMeters();       // 10
    void healthDeathCheck(); // 11
    void healthFromMeters(); // 12
    void moveCharacter();    // 13
    void firstInputCheck();  // 14
    void drainAndRecharge(); // 15
    void clampMeters();      // 16
    void unlockCharacters(); // 17
    void ratesByDepth();     // 18
    void advanceLevels();    // 19

    // Helpers shared by the stages.
    void verticalUpdate(bool diagonal);
    void placeCamera();
    // groundFog's renderer, looked up at most once a frame by the fog fades.
    MeshRenderer* groundFogRenderer();
    MeshRenderer* groundFogRenderer_ = nullptr;
    std::uint64_t groundFogFrame_ = ~std::uint64_t{0}; // frame of the last lookup
    void deathSequence();
    // Plays `clip` on the character unless `played` is set or sound is off, and sets `played`.
    void playOnce(const SoundClip& clip, bool& played);
    void clearRunFlags();
    void selectCharacter(int rosterIndex);
    SceneObject characterHolder() const;
    glm::vec3 position() const;
    void setPadLook(SceneObject padBody, int pad, bool charging);
    void padBodyEntered(SceneObject padBody);

    // Contact branches, one per kind of volume touched; the trigger hooks pick them by tag. `pad` is 1 to 3.
    void launchFromChargingZone(int pad);             // fireballs
    void chargingZoneEntered(int pad);                // meters
    void chargingZoneStayed(int pad);                 // meters
    void chargingZoneLeft(int pad);                   // meters
    void padBodyStayed(SceneObject padBody, int pad); // meters
    void padBodyLeft(SceneObject padBody, int pad);   // meters
    void bladesEntered(SceneObject blades);           // hazards
    void fireballEntered(SceneObject fireball);       // hazards
    void obstacleEntered(SceneObject obstacle);       // hazards
    void obstacleStayed(SceneObject obstacle);        // hazards
    void obstacleLeft(SceneObject obstacle);          // hazards
    void startFloorLeft();                            // hazards
    void platformLeft(SceneObject platform);          // hazards
};
} // namespace deepshaft
