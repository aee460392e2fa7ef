// The player's lifecycle: what scene data may set, the one-player rule, start-up, the save record, and the
// frame step as the fixed order of its nineteen stages.
#include "player/PlayerController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterMover.h"
#include "platform/render/Animator.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"
#include "player/FixedTouchField.h"
#include "run/RunFlow.h"

#include <algorithm>
#include <string>

namespace deepshaft
{
namespace
{
// Where scene-data names land in the player's parts: a member of a part, or an element of a part's array.
template <auto Part, auto Member> auto* inPart(PlayerController& p)
{
    return &((p.*Part).*Member);
}
template <std::size_t Row> std::vector<SceneObject>* levelRow(PlayerController& p)
{
    return &p.depth.levels[Row];
}
template <std::size_t M> float* meterLevel(PlayerController& p)
{
    return &p.meters.level[M];
}
template <std::size_t M> float* meterRate(PlayerController& p)
{
    return &p.meters.rate[M];
}
template <std::size_t M> Ref<Slider>* meterBar(PlayerController& p)
{
    return &p.meters.bars[M];
}
template <std::size_t M> SceneObject* chargeBanner(PlayerController& p)
{
    return &p.meters.chargeBanners[M];
}
} // namespace

Registered<PlayerController> PlayerController::instance;

PlayerController::~PlayerController()
{
    // A player that goes with its scene leaves no registration behind for the next scene's player.
    if (instance == this)
        instance = nullptr;
}

void PlayerController::describe(ComponentSchema<PlayerController>& schema)
{
    // What a run changes as it goes (speeds, velocity, jump and death flags, announcements made, the aim) is
    // not scene data: every run starts it afresh from the defaults in the class.
    // Persistent progress (replaced by the save record when one loads).
    schema.field("recordScore", &PlayerController::recordScore)
        .field("gamesPlayed", &PlayerController::gamesPlayed)
        .field("newCharID", &PlayerController::newCharID)
        .field("pirateUnlocked", &PlayerController::pirateUnlocked)
        .field("santaUnlocked", &PlayerController::santaUnlocked)
        .field("hipsterUnlocked", &PlayerController::hipsterUnlocked)
        .field("wizardUnlocked", &PlayerController::wizardUnlocked)
        .field("cowboyUnlocked", &PlayerController::cowboyUnlocked)
        .field("vikingUnlocked", &PlayerController::vikingUnlocked)
        .field("doctorUnlocked", &PlayerController::doctorUnlocked)
        .field("agile_coachUnlocked", &PlayerController::agile_coachUnlocked)
        .field("sumoUnlocked", &PlayerController::sumoUnlocked)
        .field("astronautUnlocked", &PlayerController::astronautUnlocked)
        .field("ninjaUnlocked", &PlayerController::ninjaUnlocked);

    // Movement and jumping.
    schema.field("ctrlJoystick", &inPart<&PlayerController::movement, &Movement::ctrlJoystick>)
        .field("jumpButton", &inPart<&PlayerController::movement, &Movement::jumpButton>)
        .field("speedOnGround", &inPart<&PlayerController::movement, &Movement::speedOnGround>)
        .field("speedInAir", &inPart<&PlayerController::movement, &Movement::speedInAir>)
        .field("turnSmoothTime", &inPart<&PlayerController::movement, &Movement::turnSmoothTime>)
        .field("jumpHeight", &inPart<&PlayerController::movement, &Movement::jumpHeight>)
        .field("crossJumpHeight", &inPart<&PlayerController::movement, &Movement::crossJumpHeight>)
        .field("gravityValue", &inPart<&PlayerController::movement, &Movement::gravityValue>)
        .field("freeFallSpeed", &inPart<&PlayerController::movement, &Movement::freeFallSpeed>)
        .field("trailingEffect", &inPart<&PlayerController::movement, &Movement::trailingEffect>);

    // Follow camera.
    schema.field("TouchField", &PlayerController::TouchField)
        .field("fixedCameraPosition", &PlayerController::fixedCameraPosition)
        .field("CameraAngle", &PlayerController::CameraAngle)
        .field("CameraAngleSpeed", &PlayerController::CameraAngleSpeed);

    // Depth, levels and their announcements.
    schema.field("instructions", &inPart<&PlayerController::announcements, &Announcements::instructions>)
        .field("scoreBoard", &inPart<&PlayerController::announcements, &Announcements::scoreBoard>)
        .field("announceRecord", &inPart<&PlayerController::announcements, &Announcements::announceRecord>)
        .field("announceUnlocked", &inPart<&PlayerController::announcements, &Announcements::announceUnlocked>)
        .field("scoreText", &inPart<&PlayerController::announcements, &Announcements::scoreText>)
        .field("level_1", &levelRow<0>)
        .field("level_2", &levelRow<1>)
        .field("level_3", &levelRow<2>)
        .field("level_4", &levelRow<3>)
        .field("level_5", &levelRow<4>)
        .field("level_6", &levelRow<5>)
        .field("level_7", &levelRow<6>)
        .field("level_8", &levelRow<7>)
        .field("level_9", &levelRow<8>)
        .field("level_10", &levelRow<9>)
        .field("level_11", &levelRow<10>)
        .field("level_12", &levelRow<11>)
        .field("level_13", &levelRow<12>)
        .field("groundFog", &inPart<&PlayerController::depth, &DepthRecord::groundFog>)
        .field("fogColorPool", &inPart<&PlayerController::depth, &DepthRecord::fogColorPool>)
        .field("startColorIndex", &inPart<&PlayerController::depth, &DepthRecord::startColorIndex>)
        .field("endColorIndex", &inPart<&PlayerController::depth, &DepthRecord::endColorIndex>)
        .field("soundClipAnnounce", &inPart<&PlayerController::announcements, &Announcements::soundClipAnnounce>)
        .field("soundClipUnlock", &inPart<&PlayerController::announcements, &Announcements::soundClipUnlock>);

    // Meters: each scene-data name reaches its place in the meters part.
    schema.field("health", &inPart<&PlayerController::meters, &Meters::health>)
        .field("resource1", &meterLevel<0>)
        .field("resource2", &meterLevel<1>)
        .field("resource3", &meterLevel<2>)
        .field("resource1Rate", &meterRate<0>)
        .field("resource2Rate", &meterRate<1>)
        .field("resource3Rate", &meterRate<2>)
        .field("generalIncreaseRate", &inPart<&PlayerController::meters, &Meters::generalIncreaseRate>)
        .field("healthBar", &inPart<&PlayerController::meters, &Meters::healthBar>)
        .field("resource1Bar", &meterBar<0>)
        .field("resource2Bar", &meterBar<1>)
        .field("resource3Bar", &meterBar<2>)
        .field("announceRsrc1Charge", &chargeBanner<0>)
        .field("announceRsrc2Charge", &chargeBanner<1>)
        .field("announceRsrc3Charge", &chargeBanner<2>)
        .field("soundClipFX", &inPart<&PlayerController::meters, &Meters::soundClipFX>)
        .field("newMaterials", &inPart<&PlayerController::meters, &Meters::newMaterials>)
        .field("oldMaterials", &inPart<&PlayerController::meters, &Meters::oldMaterials>);

    // Hazards, death and game over.
    schema.field("spilledBlood", &inPart<&PlayerController::hazards, &Hazards::spilledBlood>)
        .field("startFloor", &inPart<&PlayerController::hazards, &Hazards::startFloor>)
        .field("limits", &inPart<&PlayerController::hazards, &Hazards::limits>);

    // Fireballs.
    schema.field("fireballPrefab", &inPart<&PlayerController::hazards, &Hazards::fireballPrefab>)
        .field("missileSpawnPos", &inPart<&PlayerController::hazards, &Hazards::missileSpawnPos>)
        .field("decoyTarget", &inPart<&PlayerController::hazards, &Hazards::decoyTarget>)
        .field("announceFireball", &inPart<&PlayerController::announcements, &Announcements::announceFireball>)
        .field("soundFireballAnnounce",
               &inPart<&PlayerController::announcements, &Announcements::soundFireballAnnounce>);

    // Character roster and surface highlighting.
    schema.field("characterList", &PlayerController::characterList)
        .field("buttonColor", &PlayerController::buttonColor);

    // Operations the controls call.
    schema.operation("LoadPlayer", &PlayerController::LoadPlayer)
        .operation("SavePlayer", &PlayerController::SavePlayer)
        .operation("CreateSaveFiles", &PlayerController::CreateSaveFiles)
        .operation("Jump", &PlayerController::Jump)
        .operation("SelectCharacter1", &PlayerController::SelectCharacter1)
        .operation("SelectCharacter2", &PlayerController::SelectCharacter2)
        .operation("SelectCharacter3", &PlayerController::SelectCharacter3)
        .operation("SelectCharacter4", &PlayerController::SelectCharacter4)
        .operation("SelectCharacter5", &PlayerController::SelectCharacter5)
        .operation("SelectCharacter6", &PlayerController::SelectCharacter6)
        .operation("SelectCharacter7", &PlayerController::SelectCharacter7)
        .operation("SelectCharacter8", &PlayerController::SelectCharacter8)
        .operation("SelectCharacter9", &PlayerController::SelectCharacter9)
        .operation("SelectCharacter10", &PlayerController::SelectCharacter10)
        .operation("SelectCharacter11", &PlayerController::SelectCharacter11)
        .operation("SelectCharacter12", &PlayerController::SelectCharacter12);
}

void PlayerController::LoadPlayer()
{
    // 1. No record (no file yet, or a damaged one): the player keeps everything as it is.
    const std::optional<PlayerData> record = SaveSystem::LoadPlayer(scene().system<const DataFolder>(), scene().log());
    if (!record)
        return;

    // 2-4. The record, the games-played mark, the chosen model and the unlocks.
    record->applyTo(*this);
    scene().log().info("loaded char id: " + std::to_string(newCharID));

    // 5-6. Only the chosen model shows: every roster model is hidden, then the chosen child is shown.
    // Indices that name no child of the holder change nothing. A saved choice the roster does not list
    // (a damaged or foreign file) shows the first character, so the player is never invisible; the
    // value stays as loaded, so the menus see what the file holds.
    const SceneObject holder = characterHolder();
    for (int index : characterList)
        holder.child(index).setActive(false);
    int shown = newCharID;
    const bool listed = std::find(characterList.begin(), characterList.end(), newCharID) != characterList.end();
    if (!characterList.empty() && !listed)
    {
        shown = characterList.front();
        scene().log().error("Saved character " + std::to_string(newCharID) +
                            " is not in the roster; the first character is shown");
    }
    holder.child(shown).setActive(true);
}

void PlayerController::SavePlayer()
{
    SaveSystem::SavePlayer(PlayerData::fromPlayer(*this), scene().system<const DataFolder>(), scene().log());
}

void PlayerController::CreateSaveFiles()
{
    SaveSystem::CreateSaveFiles(PlayerData::fromPlayer(*this), scene().system<const DataFolder>(), scene().log());
}

void PlayerController::onCreate()
{
    // One player per scene. A registration whose object is gone (the scene was reloaded) counts as none.
    if (instance != nullptr && instance != this)
    {
        scene().destroy(object());
        return;
    }
    instance = this;
}

void PlayerController::onStart()
{
    // 1. The character's own parts.
    const SceneObject self = object();
    audioSource = self.component<AudioSource>();
    controller = self.component<CharacterMover>();
    anim = self.component<Animator>();

    // 2. Controls and banners stay hidden until the run calls for them.
    for (SceneObject hidden :
         {movement.jumpButton, announcements.scoreBoard, announcements.announceRecord, announcements.announceUnlocked,
          announcements.announceFireball, meters.chargeBanners[0], meters.chargeBanners[1], meters.chargeBanners[2],
          movement.trailingEffect, hazards.spilledBlood, announcements.instructions})
        hidden.setActive(false);

    // 3. The lasting progress and the chosen model.
    LoadPlayer();
}

void PlayerController::onFrame()
{
    input.bind(movement.ctrlJoystick, TouchField);
    hazards.followDecoy(); // 1
    groundTest();          // 2
    timeScaleRule();       // 3

    // 4. The playing step runs from entering the game until the game is over.
    RunFlow* game = RunFlow::registered();
    if (game != nullptr && game->GameStarted() && !game->GameOver())
    {
        depth.startRun(recordScore);
        showPanels();       // 5
        showDepth();        // 6
        showJumpButton();   // 7
        checkRecord();      // 8
        hazardDeathCheck(); // 9
        showMeters();       // 10
        healthDeathCheck(); // 11
        healthFromMeters(); // 12
        moveCharacter();    // 13
        firstInputCheck();  // 14
        if (game->PlayerActive())
            drainAndRecharge(); // 15
    }

    clampMeters();      // 16
    unlockCharacters(); // 17
    ratesByDepth();     // 18
    advanceLevels();    // 19
}

void PlayerController::onAfterFrame()
{
    // After every frame step, so the camera sees where the character ended up this frame.
    input.bind(movement.ctrlJoystick, TouchField);
    placeCamera();
    input.finishFrame();
}

SceneObject PlayerController::characterHolder() const
{
    return object().child(0);
}

glm::vec3 PlayerController::position() const
{
    return object().transform().worldPosition();
}
} // namespace deepshaft
