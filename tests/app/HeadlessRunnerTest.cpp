/*
 * Tests the headless runner at two levels. The parser tests pass argument lists straight to the
 * option parser and look at the options and error text it leaves behind. The script tests run a
 * named script against a temporary data folder, then judge the exit code, the printed lines and
 * the state snapshots, which are read by index in the order the script produced them. Counts are
 * asserted before indexing, so a script that yields too few results fails cleanly instead of
 * reading past the end.
 */
#include "app/HeadlessRunner.h"

#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"

#include "app/HeadlessTestSupport.h"
#include "persistence/SaveSystem.h"
#include "support/CommandLine.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

namespace deepshaft::test
{
namespace
{
bool parse(std::vector<std::string> args, HeadlessOptions& options, std::string& error)
{
    return parseCommandLine(parseHeadlessOptions, "deepshaft-headless", std::move(args), options, error);
}

bool hasPanel(const nlohmann::json& state, const std::string& name)
{
    // The state must hold "activePanels": indexing a const JSON object does not add a missing key.
    // The match is on the whole name, so "Sound" would not find "SoundOn".
    const auto& panels = state["activePanels"];
    return std::find(panels.begin(), panels.end(), name) != panels.end();
}
} // namespace

TEST(HeadlessRunner, SizeSetsTheScreenTheInterfaceIsLaidOutFor)
{
    HeadlessOptions options;
    std::string error;
    ASSERT_TRUE(parse({}, options, error));
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    ASSERT_TRUE(parse({"--size", "720x1280"}, options, error)) << error;
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    // An option that ends the command line without its value is refused, not ignored.
    EXPECT_FALSE(parse({"--size"}, options, error));
}

TEST(HeadlessRunner, QualityTakesTheWindowsWords)
{
    HeadlessOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--quality", "medium"}, options, error)) << error;
    EXPECT_EQ(options.quality, GraphicsChoice::Medium);
}

TEST(HeadlessRunner, ABadSizeOrQualityIsRefusedByNameAndChangesNothing)
{
    // The rows cover a zero, missing, extra, negative or too large dimension, an upper-case
    // separator, and quality words that differ only by case or a trailing space.
    const struct
    {
        const char* option;
        const char* value;
    } refused[] = {
        {"--size", "0x720"},      {"--size", "720"},      {"--size", "720x"},    {"--size", "x720"},
        {"--size", "720x1280x2"}, {"--size", "9000x720"}, {"--size", "-5x5"},    {"--size", "720X1280"},
        {"--quality", "ultra"},   {"--quality", ""},      {"--quality", "Auto"}, {"--quality", "low "},
    };
    for (const auto& [option, value] : refused)
    {
        // Fresh options for each row, so the defaults checked below cannot be disturbed by an
        // earlier row.
        HeadlessOptions kept;
        std::string error;
        EXPECT_FALSE(parse({option, value}, kept, error)) << option << " " << value;
        EXPECT_NE(error.find(option), std::string::npos) << option << " " << value;
        EXPECT_EQ(kept.width, 1280) << option << " " << value;
        EXPECT_EQ(kept.height, 720) << option << " " << value;
        // Quality is optional and stays empty after a refusal, which differs from holding Auto.
        EXPECT_FALSE(kept.quality) << option << " " << value;
    }
}

TEST(HeadlessRunner, MenuPauseSoundAndBackToMenu)
{
    TempDir data;
    const HeadlessRun run = runHeadlessScript("menu_pause_sound.txt", data.str());
    ASSERT_EQ(run.exitCode, 0);
    // Four snapshots are needed because the steps below index 0 to 3.
    ASSERT_EQ(run.states.size(), 4u);

    // 1. A fresh data folder starts in the main menu with sound on.
    const auto& menu = run.states[0];
    EXPECT_FALSE(menu["gameStarted"].get<bool>());
    EXPECT_TRUE(hasPanel(menu, "MainMenu"));
    EXPECT_TRUE(hasPanel(menu, "SoundOn"));
    EXPECT_FALSE(hasPanel(menu, "SoundOff"));
    EXPECT_FALSE(hasPanel(menu, "Joystick"));
    EXPECT_TRUE(menu["sound"].get<bool>());

    // 2. Paused after walking: time stands still.
    const auto& paused = run.states[1];
    EXPECT_TRUE(paused["gameStarted"].get<bool>());
    EXPECT_TRUE(paused["playerActive"].get<bool>());
    EXPECT_TRUE(paused["pause"].get<bool>());
    EXPECT_EQ(paused["timeScale"].get<float>(), 0.0f);
    EXPECT_TRUE(hasPanel(paused, "PauseMenu"));
    EXPECT_FALSE(hasPanel(paused, "Joystick"));
    EXPECT_FALSE(hasPanel(paused, "ToolTipPanel")) << "the Play button's tooltip closed with the menu";

    // 3. Resumed with the sound switched off: the icons swap.
    const auto& resumed = run.states[2];
    EXPECT_FALSE(resumed["pause"].get<bool>());
    EXPECT_FALSE(resumed["sound"].get<bool>());
    EXPECT_TRUE(hasPanel(resumed, "SoundOff"));
    EXPECT_FALSE(hasPanel(resumed, "SoundOn"));

    // 4. Back in a fresh menu, the sound choice survived the reload.
    const auto& back = run.states[3];
    EXPECT_FALSE(back["gameStarted"].get<bool>());
    EXPECT_FALSE(back["pause"].get<bool>());
    EXPECT_TRUE(hasPanel(back, "MainMenu"));
    EXPECT_FALSE(back["sound"].get<bool>());
    EXPECT_TRUE(back["audioPaused"].get<bool>());
    EXPECT_TRUE(hasPanel(back, "SoundOff"));

    // The save file exists, holds 370 bytes and loads.
    const std::string save = data.str() + "/game.data";
    // Asserted first because file_size throws when the file is missing.
    ASSERT_TRUE(std::filesystem::exists(save));
    // The exact size pins the save layout: adding or removing a stored byte fails here, even if
    // the file still loads.
    EXPECT_EQ(std::filesystem::file_size(save), 370u);
    EngineLog log;
    EXPECT_TRUE(SaveSystem::LoadPlayer(DataFolder(data.str()), log).has_value());
}

TEST(HeadlessRunner, SummaryLinesTellThePhaseForPeople)
{
    TempDir data;
    const HeadlessRun run = runHeadlessScript("summary_lines.txt", data.str());
    ASSERT_EQ(run.exitCode, 0);
    std::vector<std::string> summaries;
    // rfind with position 0 can only match at the start, so this keeps lines beginning with "demo:
    // " and drops those that merely contain it.
    std::copy_if(run.lines.begin(), run.lines.end(), std::back_inserter(summaries),
                 [](const std::string& l) { return l.rfind("demo: ", 0) == 0; });
    ASSERT_EQ(summaries.size(), 2u);
    // Only the beginning is compared, so text after the health value may change freely.
    EXPECT_EQ(summaries[0].rfind("demo: in the main menu, depth 0.00 km, health 100.00", 0), 0u) << summaries[0];
    EXPECT_EQ(summaries[1].rfind("demo: ready to play,", 0), 0u) << summaries[1];
}

TEST(HeadlessRunner, UnknownCommandOrNameStopsWithExitCodeTwo)
{
    TempDir data;
    for (const char* script : {"bad_command.txt", "bad_name.txt"})
    {
        SCOPED_TRACE(script);
        const HeadlessRun run = runHeadlessScript(script, data.str());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(std::any_of(run.lines.begin(), run.lines.end(),
                                [](const std::string& l) { return l.find("script line 2") != std::string::npos; }));
    }
}
} // namespace deepshaft::test
