/*
 * Reads a running scene and reports it in two forms: a JSON object for scripts, and one line for
 * people. Both functions start from GameManager::instance and PlayerController::instance, either
 * of which may be null: the JSON then reports false flags or leaves keys out, while the summary
 * gives up with a fixed line. Nearly everything else is looked up in the scene by object name, so
 * the names here must match the scene's. Nothing is kept between calls; each one looks the scene
 * up again.
 */
#include "app/StateSnapshot.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterMover.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include "app/SeenWorld.h"
#include "flow/GameManager.h"
#include "player/PlayerController.h"

#include <nlohmann/json.hpp>

namespace deepshaft
{
namespace
{
// Panels, controls and banners whose active state scripts and tests look at, in a fixed order.
const char* const kWatchedObjects[] = {"MainMenu",
                                       "GameOverMenu",
                                       "ScoreMenu",
                                       "CharacterMenu",
                                       "PauseMenu",
                                       "PlayButton",
                                       "ScoreButton",
                                       "CharactersButton",
                                       "ScoreBackButton",
                                       "CharacterBackButton",
                                       "PauseButton",
                                       "ResumeButton",
                                       "SoundButton",
                                       "HomeButton",
                                       "PauseHomeButton",
                                       "QuitButton",
                                       "PlayAgainButton",
                                       "JumpButton",
                                       "Character1",
                                       "Character2",
                                       "Character3",
                                       "Character4",
                                       "Character5",
                                       "Character6",
                                       "Character7",
                                       "Character8",
                                       "Character9",
                                       "Character10",
                                       "Character11",
                                       "Character12",
                                       "Joystick",
                                       "HealthBar",
                                       "SoundOn",
                                       "SoundOff",
                                       "SoundBox",
                                       "Player",
                                       "AnnounceRecord",
                                       "AnnounceUnlocked",
                                       "AnnounceFireball",
                                       "AnnounceRsrc1Charge",
                                       "AnnounceRsrc2Charge",
                                       "AnnounceRsrc3Charge",
                                       "LevelBanner",
                                       "ScoreBoard",
                                       "Instructions",
                                       "SpilledBlood",
                                       "StartFloor",
                                       "ToolTipPanel",
                                       "SettingsMenu",
                                       "SettingsButton"};

// Objects whose Text component is reported, keyed by the object's name. A name without a Text gets
// no key at all, so a reader has to allow for a missing entry.
const char* const kWatchedTexts[] = {"ScorePerGameText",   "RecordScoreText",      "ScoreText",
                                     "LevelBannerText",    "VibrationButtonLabel", "GhostButtonLabel",
                                     "GraphicsButtonLabel"};

// Gives [x, y, z]. The floats are widened to double in the JSON, so 0.1f is printed as
// 0.10000000149011612; compare positions with a tolerance, not for equality.
nlohmann::json vec(glm::vec3 v)
{
    return nlohmann::json::array({v.x, v.y, v.z});
}

// What the screen shows around the character: hazards, fireballs, slabs and charging zones.
void seenWorld(Scene& scene, glm::vec3 around, nlohmann::json& s)
{
    // One SeenWorld answers the four questions below. Each list is assigned even when it is empty,
    // so a reader finds [] and not a missing key.
    const SeenWorld world(scene);
    nlohmann::json hazards = nlohmann::json::array();
    for (const SeenHazard& h : world.hazards(around))
        hazards.push_back({{"name", h.name},
                           {"kind", h.blade ? "blade" : "obstacle"},
                           {"position", vec(h.position)},
                           {"reach", h.reach}});
    s["hazards"] = hazards;
    nlohmann::json fireballs = nlohmann::json::array();
    // Unlike the hazards, slabs and pads, the fireballs are asked for without `around`, so this
    // list does not depend on where the character is.
    for (const glm::vec3& at : world.fireballs())
        fireballs.push_back(vec(at));
    s["fireballPositions"] = fireballs;
    nlohmann::json slabs = nlohmann::json::array();
    for (const SeenSlab& slab : world.slabs(around))
        slabs.push_back({{"name", slab.name},
                         {"position", vec(slab.position)},
                         {"size", vec(slab.size)},
                         {"yaw", slab.yawDegrees}});
    s["slabs"] = slabs;
    // A pad's size has two numbers, where a slab's has three.
    nlohmann::json pads = nlohmann::json::array();
    for (const SeenPad& pad : world.pads(around))
        pads.push_back({{"name", pad.name},
                        {"meter", pad.meter},
                        {"position", vec(pad.position)},
                        {"size", nlohmann::json::array({pad.size.x, pad.size.y})}});
    s["pads"] = pads;
}
} // namespace

// Fills one object key by key. The default nlohmann object is sorted by key, so the order of the
// assignments here does not show in the text and keys can be added anywhere.
std::string stateSnapshot(Scene& scene)
{
    nlohmann::json s;
    const GameManager* game = GameManager::instance;
    const PlayerController* player = PlayerController::instance;
    // The null test comes first in each of these, so a scene without a game manager reports false
    // for the flag instead of following a null pointer.
    s["gameStarted"] = game != nullptr && game->GameStarted();
    s["playerActive"] = game != nullptr && game->PlayerActive();
    s["gameOver"] = game != nullptr && game->GameOver();
    s["pause"] = game != nullptr && game->Pause();
    s["sound"] = game != nullptr && game->sound;
    s["audioPaused"] = scene.system<AudioOutput>().paused();
    s["timeScale"] = scene.time().timeScale();
    s["gameClock"] = scene.time().clock();
    s["frame"] = scene.time().frameIndex();
    // These keys exist only when there is a player. A reader should take a missing "health" as no
    // player, not as zero health.
    if (player != nullptr)
    {
        const glm::vec3 p = player->object().transform().worldPosition();
        s["position"] = vec(p);
        // The same number as position[1], given again under its own key.
        s["y"] = p.y;
        // Written with its own sign: it is negative below the start, and stateSummary flips it to
        // show a depth.
        s["conversionToKM"] = player->depth.conversionToKM;
        s["health"] = player->meters.health;
        // The keys count from 1 and the array from 0, so "resource1" is level[0].
        s["resource1"] = player->meters.level[0];
        s["resource2"] = player->meters.level[1];
        s["resource3"] = player->meters.level[2];
        s["recordScore"] = player->recordScore;
        s["gamesPlayed"] = player->gamesPlayed;
        s["newCharID"] = player->newCharID;
        s["pirateUnlocked"] = player->pirateUnlocked;
        s["santaUnlocked"] = player->santaUnlocked;
        s["hipsterUnlocked"] = player->hipsterUnlocked;
        s["wizardUnlocked"] = player->wizardUnlocked;
        s["cowboyUnlocked"] = player->cowboyUnlocked;
        s["vikingUnlocked"] = player->vikingUnlocked;
        s["doctorUnlocked"] = player->doctorUnlocked;
        s["agile_coachUnlocked"] = player->agile_coachUnlocked;
        s["sumoUnlocked"] = player->sumoUnlocked;
        s["astronautUnlocked"] = player->astronautUnlocked;
        s["ninjaUnlocked"] = player->ninjaUnlocked;
        s["cameraAngle"] = player->CameraAngle;
        // The stick's axes as the player's movement reads them, after the stick's own snapping.
        const glm::vec2 stick = player->input.move();
        s["stick"] = nlohmann::json::array({stick.x, stick.y});
        // The controller may be null while the player exists; that reads as not grounded.
        s["grounded"] = player->controller != nullptr && player->controller->isGrounded();
        s["speed"] = player->movement.speed;
        s["velocityY"] = player->movement.playerVelocity.y;
        s["jumpCount"] = player->movement.jumpCount;
        s["jump"] = player->movement.jump;
        s["slowMotion"] = player->movement.slowMotion;
        s["isSwitchedToDecoy"] = player->hazards.isSwitchedToDecoy;
        s["fireballTargetPos"] = vec(player->hazards.fireballTargetPos);
        s["playerDiesByObstacle"] = player->hazards.playerDiesByObstacle;
    }
    if (player != nullptr)
    {
        // The model shown in the character holder (its first child), -1 for none.
        SceneObject holder = player->object().child(0);
        // The loop ends at the first active child, because `shown < 0` fails once an index is
        // stored. Children off, off, on, on give 2; with every child off, -1 stays.
        int shown = -1;
        for (int i = 0; i < holder.childCount() && shown < 0; ++i)
            if (holder.child(i).activeSelf())
                shown = i;
        s["shownModel"] = shown;
    }
    // The normal colour of each character button (red channel: 1 white, 0.784 the selection grey).
    nlohmann::json buttons = nlohmann::json::array();
    // A character without a Button is skipped, not filled in. The entry at index i - 1 belongs to
    // character i only while all twelve have one: were Character3's missing, Character4's red
    // would sit at index 2.
    for (int i = 1; i <= 12; ++i)
        if (const Button* b = scene.find("Character" + std::to_string(i)).component<Button>())
            buttons.push_back(b->colorBlock().normalColor.r);
    s["characterButtonsNormalRed"] = buttons;
    // Counted by tag, while "fireballPositions" comes from SeenWorld. The two are gathered
    // separately, so don't rely on the count matching that list's length.
    s["fireballs"] = scene.countActiveWithTag("Fireball");
    // Without a player the surroundings are taken around the world's origin, so the four lists are
    // still written.
    seenWorld(scene, player != nullptr ? player->object().transform().worldPosition() : glm::vec3(0.0f), s);
    nlohmann::json explosions = nlohmann::json::array();
    for (const SceneObject& e : scene.findAll("Explosion"))
        explosions.push_back(vec(e.transform().worldPosition()));
    s["explosions"] = explosions;
    // Heights of the shaft's moving parts: the platforms, the fog layer and the bounds.
    nlohmann::json shaft = nlohmann::json::object();
    // A platform that is not found gets no key. The map starts as object() so that even with
    // nothing found it is written as {} and not as null.
    for (int i = 1; i <= 16; ++i)
        if (SceneObject platform = scene.find("Platform" + std::to_string(i)))
            shaft["Platform" + std::to_string(i)] = platform.transform().worldPosition().y;
    // These two share the map with the platforms, under their own names, and are left out in the
    // same way.
    for (const char* name : {"GroundFog", "Limits"})
        if (SceneObject o = scene.find(name))
            shaft[name] = o.transform().worldPosition().y;
    s["shaft"] = shaft;
    // A spot to stand on for each shaft platform: the world position of its stand marker "PlatformNTop",
    // where the floor is solid and no hazard, pad or hole lies within 3 units.
    nlohmann::json tops = nlohmann::json::array();
    for (int i = 1; i <= 16; ++i)
    {
        const std::string name = "Platform" + std::to_string(i);
        // An entry needs both the platform and its marker: for i = 3, "Platform3" and, looked up
        // from it, "Platform3Top". As incomplete ones are skipped, find a platform by its "name",
        // not by its place in the array.
        if (SceneObject platform = scene.find(name))
            if (SceneObject top = platform.findChild(name + "Top"))
                tops.push_back({{"name", name}, {"top", vec(top.transform().worldPosition())}});
    }
    s["platformTops"] = tops;
    const glm::vec4 fog = scene.system<SceneRenderState>().fog.color;
    s["fogColor"] = nlohmann::json::array({fog.r, fog.g, fog.b, fog.a});

    nlohmann::json panels = nlohmann::json::array();
    // The list keeps the order of kWatchedObjects. The result of find() is used unchecked, so this
    // relies on an object that is not found answering that it is inactive.
    for (const char* name : kWatchedObjects)
        if (scene.find(name).activeInHierarchy())
            panels.push_back(name);
    s["activePanels"] = panels;
    nlohmann::json texts = nlohmann::json::object();
    for (const char* name : kWatchedTexts)
        if (const Text* label = scene.find(name).component<Text>())
            texts[name] = label->text;
    s["texts"] = texts;
    // dump() without an indent puts everything on one line, which the one-line `state` output
    // needs. It throws on a string that is not valid UTF-8, so label texts have to be UTF-8.
    return s.dump();
}

// Needs both the game and the player, and returns early without them; everything after that uses
// the two pointers unchecked.
std::string stateSummary(Scene& scene)
{
    const GameManager* game = GameManager::instance;
    const PlayerController* player = PlayerController::instance;
    if (game == nullptr || player == nullptr)
        return "demo: the scene has no game";
    // The first match wins, so the order matters: a paused game reads "paused" whatever else
    // holds. The last two are reached only in a started game that is not over and whose player is
    // inactive; health 0 then gives "dying" and health 80 "ready to play".
    const char* phase = game->Pause()                ? "paused"
                        : game->GameOver()           ? "game over"
                        : !game->GameStarted()       ? "in the main menu"
                        : game->PlayerActive()       ? "playing"
                        : player->meters.health <= 0 ? "dying"
                                                     : "ready to play";
    const Culture& culture = scene.culture();
    // Heights at or above the start show as depth 0: 0.5 gives 0, and -1.25 gives 1.25. Testing
    // with >= also keeps an exact zero from turning into -0.
    const float depth = player->depth.conversionToKM >= 0.0f ? 0.0f : -player->depth.conversionToKM;
    // The std::string at the front is needed, as two character pointers cannot be added. Numbers
    // are formatted with the scene's culture, so a program should read stateSnapshot instead of
    // parsing this line.
    return std::string("demo: ") + phase + ", depth " + formatN2(depth, culture) + " km, health " +
           formatN2(player->meters.health, culture) + ", meters " + formatN2(player->meters.level[0], culture) + " / " +
           formatN2(player->meters.level[1], culture) + " / " + formatN2(player->meters.level[2], culture) +
           ", sound " + (game->sound ? "on" : "off") + ", game clock " + formatN2(scene.time().clock(), culture) + " s";
}
} // namespace deepshaft
