// The settings panel of the built-in scene, played by a script: a tap changes each switch, its label says
// the new value, settings.json keeps it for the next start, and Back returns to the main menu.
#include "app/HeadlessTestSupport.h"
#include "persistence/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>

namespace deepshaft::test
{
namespace
{
bool hasPanel(const nlohmann::json& state, const std::string& name)
{
    const auto& panels = state["activePanels"];
    return std::find(panels.begin(), panels.end(), name) != panels.end();
}

struct Labels
{
    const char* vibration;
    const char* ghost;
    const char* graphics;
};

void expectLabels(const nlohmann::json& state, const Labels& want)
{
    const auto& texts = state["texts"];
    EXPECT_EQ(texts.value("VibrationButtonLabel", ""), want.vibration);
    EXPECT_EQ(texts.value("GhostButtonLabel", ""), want.ghost);
    EXPECT_EQ(texts.value("GraphicsButtonLabel", ""), want.graphics);
}
} // namespace

TEST(SettingsPanel, ATapChangesEachSwitchAndTheNextStartKeepsIt)
{
    TempDir data;
    // Each start opens the panel, taps vibration, ghost and graphics twice, and goes back.
    struct Start
    {
        Labels opened;
        Labels changed;
        bool vibration;
        bool ghost;
        const char* graphics;
    };
    const Start starts[] = {
        {{"Vibration: On", "Ghost: On", "Graphics: Auto"},
         {"Vibration: Off", "Ghost: Off", "Graphics: Medium"},
         false,
         false,
         "medium"},
        {{"Vibration: Off", "Ghost: Off", "Graphics: Medium"},
         {"Vibration: On", "Ghost: On", "Graphics: Auto"},
         true,
         true,
         "auto"},
    };
    for (const Start& start : starts)
    {
        SCOPED_TRACE(start.opened.graphics);
        const HeadlessRun run = runHeadlessScript("settings_panel.txt", data.str());
        ASSERT_EQ(run.exitCode, 0);
        ASSERT_EQ(run.states.size(), 3u);
        EXPECT_TRUE(hasPanel(run.states[0], "SettingsMenu"));
        EXPECT_FALSE(hasPanel(run.states[0], "MainMenu"));
        expectLabels(run.states[0], start.opened);
        expectLabels(run.states[1], start.changed);
        EXPECT_TRUE(hasPanel(run.states[2], "MainMenu"));
        EXPECT_FALSE(hasPanel(run.states[2], "SettingsMenu"));

        std::ifstream in(data.path() / Settings::kFileName);
        ASSERT_TRUE(in.good());
        const nlohmann::json kept = nlohmann::json::parse(in);
        EXPECT_EQ(kept.value("vibration", true), start.vibration);
        EXPECT_EQ(kept.value("ghost", true), start.ghost);
        EXPECT_EQ(kept.value("graphics", "auto"), start.graphics);
    }
}
} // namespace deepshaft::test
