// Scripted runs of the built-in scene through the shaft: each script in tests/scripts is run by the headless
// executable and its `state` lines are checked here.
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"

#include "app/HeadlessTestSupport.h"
#include "persistence/SaveSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace deepshaft::test
{
namespace
{
// Matches the whole name, so "PlayAgainButton" is not found by asking for "PlayAgain". The state
// is const and operator[] inserts nothing, so the "activePanels" key has to be present.
bool hasPanel(const nlohmann::json& state, const std::string& name)
{
    const auto& panels = state["activePanels"];
    return std::find(panels.begin(), panels.end(), name) != panels.end();
}

// The checks here are EXPECTs because a function that returns a value cannot use ASSERT. A run
// with too few states is therefore still returned, and callers assert the size again before they
// index it.
HeadlessRun runOk(const std::string& script, const TempDir& data, std::size_t states)
{
    HeadlessRun run = runHeadlessScript(script, data.str());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.states.size(), states);
    return run;
}

// The fog colours of the built-in scene, as its data gives them.
std::vector<std::vector<float>> builtInFogPool()
{
    std::ifstream in(std::string(DEEPSHAFT_ASSET_DIR) + "/scenes/Game.json");
    // A file that cannot be read or parsed throws here, and GoogleTest reports the exception as a
    // failure of the calling test.
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& object : scene["objects"])
        if (object["name"] == "Player")
            for (const auto& component : object["components"])
                if (component["type"] == "PlayerController")
                    return component["fogColorPool"].get<std::vector<std::vector<float>>>();
    // With no matching object or component the pool is empty; the caller's check on the pool size
    // turns that into a failure before it indexes a colour.
    return {};
}

// Compares the channels one by one after checking that both colours have the same number of them.
// A size mismatch leaves only this helper, which protects the loop, and the calling test carries
// on.
void expectFog(const nlohmann::json& state, const std::vector<float>& expected)
{
    const auto fog = state["fogColor"].get<std::vector<float>>();
    ASSERT_EQ(fog.size(), expected.size());
    for (std::size_t i = 0; i < fog.size(); ++i)
        EXPECT_FLOAT_EQ(fog[i], expected[i]) << "channel " << i;
}

float depthShown(const nlohmann::json& state)
{
    // "Depth: 1.25 km"
    const std::string text = state["texts"]["ScoreText"];
    // The prefix "Depth: " is seven characters long, so "Depth: 1.25 km" leaves "1.25 km", and
    // stof reads 1.25 and stops at the space. A text with no number after the prefix throws and
    // fails the test.
    return std::stof(text.substr(7));
}

std::vector<float> xyz(const nlohmann::json& v)
{
    return v.get<std::vector<float>>();
}

// Straight-line distance over the first three elements. The sizes are not checked, so both vectors
// need at least three values.
float distance(const std::vector<float>& a, const std::vector<float>& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Runs a script written on the spot and returns its states.
HeadlessRun runWritten(const TempDir& dir, const std::string& name, const std::string& text)
{
    // The path ends up between single quotes on the command line, so a space in it is harmless but
    // a quote in the name would end the argument early.
    const std::string path = (dir.path() / name).string();
    // The stream is a temporary that closes at the end of this statement, so the whole script is
    // on disk before the game opens it.
    std::ofstream(path) << text;
    // Each run gets a data folder of its own, apart from the one holding the script, so successive
    // runs do not share a save. The exit code and the number of states are left for the caller to
    // check.
    TempDir data;
    return runHeadless(data.str(), "--script '" + path + "'");
}

std::string teleport(const std::vector<float>& at, float lift)
{
    return "teleport " + std::to_string(at[0]) + " " + std::to_string(at[1] + lift) + " " + std::to_string(at[2]) +
           "\n";
}
} // namespace

TEST(ShaftScripts, WalkingOffTheStartFloorHidesItAndShowsTheGrowingDepth)
{
    TempDir data;
    const HeadlessRun run = runOk("walk_off_start_floor.txt", data, 2);
    ASSERT_EQ(run.states.size(), 2u);
    for (const auto& s : run.states)
    {
        EXPECT_FALSE(hasPanel(s, "StartFloor"));
        EXPECT_TRUE(hasPanel(s, "ScoreBoard"));
    }
    EXPECT_GT(depthShown(run.states[0]), 0.0f);
    // The shown depth is a positive number that grows downwards, while y falls, so the later state
    // must read the larger value.
    EXPECT_GT(depthShown(run.states[1]), depthShown(run.states[0]));
}

TEST(ShaftScripts, LeavingAPlatformDropsIt240AndTheFogAndBounds30)
{
    TempDir data;
    const HeadlessRun run = runOk("platform_drop.txt", data, 2);
    ASSERT_EQ(run.states.size(), 2u);
    const auto& on = run.states[0];
    const auto& left = run.states[1];
    EXPECT_TRUE(on["grounded"].get<bool>());
    EXPECT_NEAR(on["y"].get<float>(), -10.0f, 0.05f) << "standing on the first platform";
    // Eight drops of 30 make 240, so once each of the eight platforms has been left one time, the
    // fog and the bounds have moved as far as every platform has.
    EXPECT_FLOAT_EQ(left["shaft"]["Platform1"].get<float>(), on["shaft"]["Platform1"].get<float>() - 240.0f);
    EXPECT_FLOAT_EQ(left["shaft"]["GroundFog"].get<float>(), on["shaft"]["GroundFog"].get<float>() - 30.0f);
    EXPECT_FLOAT_EQ(left["shaft"]["Limits"].get<float>(), on["shaft"]["Limits"].get<float>() - 30.0f);
    EXPECT_FLOAT_EQ(left["shaft"]["Platform2"].get<float>(), on["shaft"]["Platform2"].get<float>())
        << "only the platform left drops";
}

TEST(ShaftScripts, AnEmptyMeterEndsTheRunAndSavesTheRecord)
{
    TempDir data;
    const HeadlessRun run = runOk("meter_runs_dry.txt", data, 3);
    ASSERT_EQ(run.states.size(), 3u);
    // The meter must still hold something in the first state; otherwise the zero in the next one
    // would not show that it ran dry during the script.
    EXPECT_GT(run.states[0]["resource1"].get<float>(), 0.0f);
    // Dry meter: health 0, the death sequence has hidden the joystick, the run is not over yet.
    const auto& dying = run.states[1];
    EXPECT_EQ(dying["resource1"].get<float>(), 0.0f);
    EXPECT_EQ(dying["health"].get<float>(), 0.0f);
    EXPECT_FALSE(hasPanel(dying, "Joystick"));
    // Game over: the panel reads the depth reached.
    const auto& over = run.states[2];
    EXPECT_TRUE(over["gameOver"].get<bool>());
    EXPECT_TRUE(hasPanel(over, "GameOverMenu"));
    EXPECT_EQ(over["texts"]["ScorePerGameText"].get<std::string>(), "Depth reached: 0.03 kilometers");
    EngineLog log;
    // Reads the save back from the folder the game process used, so this checks what reached the
    // disk and not only what the state reported.
    auto record = SaveSystem::LoadPlayer(DataFolder(data.str()), log);
    ASSERT_TRUE(record.has_value());
    // Records are stored as negative kilometres: the 0.03 shown on the panel is -0.03 in the file.
    // The tolerance allows for the panel's rounding to two decimals.
    EXPECT_NEAR(record->recordScore, -0.03f, 1e-3f);
}

TEST(ShaftScripts, PlayAgainStartsAFreshRunInOneTap)
{
    TempDir data;
    const HeadlessRun run = runOk("play_again.txt", data, 3);
    ASSERT_EQ(run.states.size(), 3u);
    const auto& over = run.states[0];
    // The run must really have ended first; a game that was still in its first run could pass many
    // of the checks for a fresh one below.
    ASSERT_TRUE(over["gameOver"].get<bool>());
    EXPECT_TRUE(hasPanel(over, "PlayAgainButton"));
    EXPECT_TRUE(hasPanel(over, "HomeButton"));
    EXPECT_EQ(over["health"].get<float>(), 0.0f);
    // Right after the tap and a second later: a run that has begun, at the start with full meters, with
    // neither the game-over panel nor the main menu.
    for (const auto& fresh : {run.states[1], run.states[2]})
    {
        EXPECT_TRUE(fresh["gameStarted"].get<bool>());
        EXPECT_FALSE(fresh["gameOver"].get<bool>());
        EXPECT_FALSE(hasPanel(fresh, "GameOverMenu"));
        EXPECT_FALSE(hasPanel(fresh, "PlayAgainButton"));
        EXPECT_FALSE(hasPanel(fresh, "MainMenu"));
        EXPECT_TRUE(hasPanel(fresh, "Joystick"));
        EXPECT_TRUE(hasPanel(fresh, "StartFloor"));
        EXPECT_NEAR(fresh["y"].get<float>(), 20.0f, 0.05f);
        // The comparison is exact and also covers the state taken a second later, so no meter may
        // drain while the character waits at the start.
        for (const char* meter : {"health", "resource1", "resource2", "resource3"})
            EXPECT_EQ(fresh[meter].get<float>(), 100.0f) << meter;
    }
    // Asked only of the later state; the state right after the tap is left free to have the button
    // or not.
    EXPECT_TRUE(hasPanel(run.states[2], "JumpButton"));
    // The record the ended run set carries over.
    EXPECT_NEAR(run.states[2]["recordScore"].get<float>(), over["recordScore"].get<float>(), 1e-6f);
}

TEST(ShaftScripts, TouchingABladeShowsBloodAndKills)
{
    TempDir data;
    const HeadlessRun run = runOk("blade_kill.txt", data, 2);
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_TRUE(run.states[0]["playerDiesByObstacle"].get<bool>());
    EXPECT_TRUE(hasPanel(run.states[0], "SpilledBlood"));
    EXPECT_EQ(run.states[0]["health"].get<float>(), 0.0f);
    // Health is already 0 here while the game is not yet over, so death and game over are two
    // separate moments and the script has to sample both.
    EXPECT_FALSE(run.states[0]["gameOver"].get<bool>());
    EXPECT_TRUE(run.states[1]["gameOver"].get<bool>());
}

TEST(ShaftScripts, ADeepChargingZoneLaunchesAFireballAndAnnouncesIt)
{
    TempDir data;
    const HeadlessRun run = runOk("deep_fireball_launch.txt", data, 3);
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_LT(run.states[0]["y"].get<float>(), -1800.0f);
    EXPECT_EQ(run.states[0]["fireballs"].get<int>(), 0) << "the launch waits 0.2 s of game time";
    // The banner is up before the fireball exists, so it works as a warning and does not depend on
    // the launch having happened.
    EXPECT_TRUE(hasPanel(run.states[0], "AnnounceFireball"));
    EXPECT_EQ(run.states[1]["fireballs"].get<int>(), 1);
    // An ASSERT, because the next line indexes the first position.
    ASSERT_EQ(run.states[1]["fireballPositions"].size(), 1u) << "a live fireball is listed where it is";
    EXPECT_EQ(run.states[1]["fireballPositions"][0].size(), 3u);
    EXPECT_TRUE(hasPanel(run.states[1], "AnnounceFireball"));
    EXPECT_FALSE(hasPanel(run.states[2], "AnnounceFireball")) << "the banner shows for 1.9 s of game time";
}
TEST(ShaftScripts, FogEndsOnTheColourOfTheDeepestLevelReached)
{
    const auto pool = builtInFogPool();
    // Guards the indices used below, the highest being 14, and also stops the test when the pool
    // came back empty.
    ASSERT_EQ(pool.size(), 15u);
    {
        TempDir data;
        const HeadlessRun run = runOk("fog_level_2.txt", data, 1);
        ASSERT_EQ(run.states.size(), 1u);
        const float y = run.states[0]["y"].get<float>();
        EXPECT_LT(y, -1500.0f);
        EXPECT_GT(y, -2500.0f) << "still in level 2";
        expectFog(run.states[0], pool[2]);
    }
    {
        TempDir data;
        const HeadlessRun run = runOk("fog_level_13.txt", data, 2);
        ASSERT_EQ(run.states.size(), 2u);
        // The colour is compared as a whole vector with both neighbouring pool entries: differing
        // from each shows that the fade has left one and not yet arrived at the other.
        const auto fading = run.states[0]["fogColor"].get<std::vector<float>>();
        EXPECT_NE(fading, pool[14]) << "one second in, the fade is under way";
        EXPECT_NE(fading, pool[13]);
        EXPECT_LT(run.states[1]["y"].get<float>(), -13000.0f);
        expectFog(run.states[1], pool[14]);
    }
}
TEST(ShaftScripts, AJumpFromRestLandsBackOnTheFloorItLeft)
{
    TempDir data;
    const HeadlessRun run = runOk("jump_from_rest.txt", data, 6);
    ASSERT_EQ(run.states.size(), 6u);
    // States 0-2: on the start floor before and after a single and a double jump; 3-5: the same on Platform1.
    for (std::size_t i = 0; i < run.states.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& s = run.states[i];
        const bool onStartFloor = i < 3;
        EXPECT_TRUE(s["grounded"].get<bool>());
        EXPECT_NEAR(s["y"].get<float>(), onStartFloor ? 20.0f : -10.0f, 0.05f);
        // An equality and not a one-way check: the floor must be present in states 0 to 2 and gone
        // in states 3 to 5.
        EXPECT_EQ(hasPanel(s, "StartFloor"), onStartFloor) << "the start floor stays until it is walked off";
        EXPECT_FLOAT_EQ(s["shaft"]["Platform1"].get<float>(), run.states[0]["shaft"]["Platform1"].get<float>())
            << "no jump drops the platform";
        EXPECT_FLOAT_EQ(s["shaft"]["Limits"].get<float>(), run.states[0]["shaft"]["Limits"].get<float>());
    }
}
TEST(ShaftScripts, EveryStandSpotHoldsACharacterWithTheLevelsHazardsRunning)
{
    TempDir data;
    const HeadlessRun listed = runOk("stand_spots.txt", data, 1);
    ASSERT_EQ(listed.states.size(), 1u);
    ASSERT_EQ(listed.states[0]["platformTops"].size(), 8u);
    // Also fixes the order of the list, Platform1 first, which the visits from the top down below
    // rely on.
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(listed.states[0]["platformTops"][i]["name"].get<std::string>(), "Platform" + std::to_string(i + 1));

    // The whole shaft taken down into a level gives every platform that level's layout; then the character
    // stands on each spot in turn, from the top down, for two seconds of hazards sweeping round it.
    for (const int passes : {0, 15, 40, 55})
    {
        SCOPED_TRACE("passes " + std::to_string(passes));
        // Whole passes of 240 keep the stack's arrangement while changing its depth: 0, 15, 40 and
        // 55 passes go down 0, 3600, 9600 and 13200.
        const std::string prefix = "tap PlayButton\nframes 2\ndescend " + std::to_string(240 * passes) + "\nframes 2\n";
        // The first run only finds out where the spots are. The second replays the same prefix, so
        // the coordinates fit only as long as both runs place the shaft identically.
        const HeadlessRun down = runWritten(data, "down.txt", prefix + "state\n");
        ASSERT_EQ(down.states.size(), 1u);
        const auto& tops = down.states[0]["platformTops"];
        ASSERT_EQ(tops.size(), 8u);
        std::string script = prefix;
        // Each stop starts 0.05 above the surface so that the character settles onto it instead of
        // starting inside it. One state is printed per spot, which lets states and tops be paired
        // by index.
        for (const auto& t : tops)
            script += teleport(xyz(t["top"]), 0.05f) + "wait 2\nstate\n";
        const HeadlessRun run = runWritten(data, "spots.txt", script);
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.states.size(), tops.size());
        for (std::size_t i = 0; i < tops.size(); ++i)
        {
            SCOPED_TRACE(tops[i]["name"].get<std::string>());
            const auto& s = run.states[i];
            const auto top = xyz(tops[i]["top"]);
            EXPECT_TRUE(s["grounded"].get<bool>());
            EXPECT_NEAR(s["y"].get<float>(), top[1], 0.1f) << "solid ground at the spot";
            EXPECT_FALSE(s["playerDiesByObstacle"].get<bool>()) << "no hazard reaches the spot";
            // The visits happen in one continuous run, so by the last of the eight spots the
            // character has lived through about 16 seconds of waiting.
            EXPECT_GT(s["health"].get<float>(), 0.0f);
        }
    }
}

TEST(ShaftScripts, HoldingTheStickForASecondAndLettingGoEndsTheRunEarly)
{
    TempDir data;
    const HeadlessRun run = runOk("hold_stick_then_idle.txt", data, 1);
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_TRUE(run.states[0]["gameOver"].get<bool>());
    // The record is negative, so it is negated to give the depth in kilometres: -0.3 becomes 0.3.
    const float reached = -run.states[0]["recordScore"].get<float>();
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 0.5f) << "doing nothing ends above 0.5 km";
}
TEST(ShaftScripts, DescendTakesTheCharacterAndTheWholeShaftDownByWholePasses)
{
    TempDir data;
    const HeadlessRun run = runOk("descend_with_shaft.txt", data, 2);
    ASSERT_EQ(run.states.size(), 2u);
    const auto& before = run.states[0];
    const auto& after = run.states[1];
    // 960 is four whole passes of 240, and the character has to move by the same amount as the
    // shaft to keep its place in it.
    EXPECT_NEAR(after["y"].get<float>(), before["y"].get<float>() - 960.0f, 1e-3f);
    // Goes through whatever entries the first state lists, so a part added to the shaft state
    // later is covered without changing this test.
    for (const auto& [name, y] : before["shaft"].items())
    {
        SCOPED_TRACE(name);
        EXPECT_NEAR(after["shaft"][name].get<float>(), y.get<float>() - 960.0f, 1e-3f);
    }
}

TEST(ShaftScripts, TheStateListsWhatTheScreenShowsAroundTheCharacter)
{
    TempDir dir;
    const HeadlessRun listed = runWritten(dir, "tops.txt", "tap PlayButton\nframes 2\ndescend 960\nframes 2\nstate\n");
    ASSERT_EQ(listed.states.size(), 1u);
    const auto& tops = listed.states[0]["platformTops"];
    ASSERT_FALSE(tops.empty());

    // On each stand spot in turn, with the shaft taken down into the first level, where blades ride it.
    const std::string down = "tap PlayButton\nframes 2\ndescend 960\nframes 2\n";
    std::string script = down;
    std::vector<std::string> upTo; // the script up to each state
    for (const auto& t : tops)
    {
        script += teleport(xyz(t["top"]), 0.05f) + "wait 0.5\n";
        upTo.push_back(script);
        script += "state\n";
    }
    const HeadlessRun run = runWritten(dir, "look.txt", script);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), tops.size());
    std::vector<float> blade;
    std::string bladeSeenBy;
    std::vector<float> pad;
    int padMeter = 0;
    for (std::size_t i = 0; i < run.states.size(); ++i)
    {
        const auto& s = run.states[i];
        const std::vector<float> me = xyz(s["position"]);
        for (const auto& h : s["hazards"])
        {
            SCOPED_TRACE(h.dump());
            // Everything listed has to lie within 60 units of the character, measured in all three
            // dimensions; the slabs below are held to the same radius by their centres.
            EXPECT_LE(distance(xyz(h["position"]), me), 60.0f);
            EXPECT_TRUE(h["kind"] == "blade" || h["kind"] == "obstacle");
            EXPECT_GT(h["reach"].get<float>(), 0.3f);
            // Only the first blade met is kept, because one position is enough for the strike run
            // further down.
            if (h["kind"] == "blade" && blade.empty())
            {
                blade = xyz(h["position"]);
                bladeSeenBy = upTo[i];
            }
        }
        // The slab under the feet is listed with its top at the feet.
        bool under = false;
        for (const auto& slab : s["slabs"])
        {
            const auto c = xyz(slab["position"]);
            const auto size = xyz(slab["size"]);
            EXPECT_LE(distance(c, me), 60.0f);
            // The feet must be inside the slab's half extents in x and z, and its top, the centre
            // height plus half the thickness, within 0.1 of them. A slab centred at -11 and 2
            // thick has its top at -10, so feet at -10.05 count as standing on it. Once one slab
            // fits, the result stays true.
            under = under || (std::abs(c[0] - me[0]) < size[0] / 2 && std::abs(c[2] - me[2]) < size[2] / 2 &&
                              std::abs(c[1] + size[1] / 2 - me[1]) < 0.1f);
        }
        EXPECT_TRUE(under) << "no slab listed under " << s["position"].dump();
        for (const auto& p : s["pads"])
        {
            // The number is later appended to "resource" to pick a meter, so it has to stay
            // between 1 and 3.
            EXPECT_GE(p["meter"].get<int>(), 1);
            EXPECT_LE(p["meter"].get<int>(), 3);
            // Pads give two dimensions, unlike slabs, so their size must not be passed on as a
            // three-part vector.
            EXPECT_EQ(p["size"].size(), 2u);
            if (pad.empty())
            {
                pad = xyz(p["position"]);
                padMeter = p["meter"].get<int>();
            }
        }
        EXPECT_TRUE(s["fireballPositions"].empty());
    }
    ASSERT_FALSE(blade.empty()) << "some blade is seen from some stand spot";
    // Stops the test before the empty position would be indexed while building the teleport
    // command.
    ASSERT_FALSE(pad.empty()) << "some pad is seen from some stand spot";

    // A blade kills where it is listed (the same run up to that moment, then into it); a pad charges the
    // meter it is listed with.
    const HeadlessRun struck =
        runWritten(dir, "struck.txt", bladeSeenBy + teleport(blade, -1.0f) + "frames 1\nstate\n");
    ASSERT_EQ(struck.states.size(), 1u);
    EXPECT_TRUE(struck.states[0]["playerDiesByObstacle"].get<bool>());
    // Meters begin at 100, so a full one proves nothing by itself. The script lets three seconds
    // pass before it moves to the pad, and the checks below need the other two meters to have
    // fallen.
    const HeadlessRun charged = runWritten(
        dir, "charged.txt",
        "tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\ndescend 960\nframes 2\nteleport 0 -1400 0\nwait 3\n" +
            teleport(pad, -0.5f) + "wait 1\nstate\n");
    ASSERT_EQ(charged.states.size(), 1u);
    for (int meter = 1; meter <= 3; ++meter)
    {
        // With a pad for meter 2, resource2 must be exactly 100 while resource1 and resource3 are
        // below it, which shows that the pad fills its own meter and no other.
        const float value = charged.states[0]["resource" + std::to_string(meter)].get<float>();
        if (meter == padMeter)
            EXPECT_EQ(value, 100.0f) << "meter " << meter;
        else
            EXPECT_LT(value, 100.0f) << "meter " << meter;
    }
}
} // namespace deepshaft::test
