// Every text on screen reads against whatever lies behind it: each screen and a sweep of levels is shot
// twice by the windowed game, once as it is and once with every text made transparent, so the pixels that
// differ are the text's own (its glyphs and their rim). For each label the glyphs' colour is measured
// against the pixels just around them, and the contrast ratio must reach 4.5:1.
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/io/DataFolder.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

#include "app/GameRuntime.h"
#include "app/ScriptRunner.h"
#include "persistence/SaveSystem.h"
#include "player/DepthRules.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// The decoder itself is compiled once, with the window tests' screenshot checks.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace deepshaft
{
namespace
{
constexpr float kRequired = 4.5f;

struct Shot
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    glm::vec3 at(int x, int y) const
    {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

float channel(float c)
{
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float luminance(glm::vec3 c)
{
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float contrast(float a, float b)
{
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// A copy of the built-in scene in which every text is transparent (its rim fades with it).
std::string writeSceneWithoutTexts(const std::string& folder)
{
    std::ifstream in(builtInSceneFolder() + "/Game.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    std::function<void(nlohmann::json&)> clear = [&](nlohmann::json& o)
    {
        if (o.contains("components"))
            for (auto& c : o["components"])
                if (c["type"] == "Text")
                    c["color"] = {0, 0, 0, 0};
        if (o.contains("children"))
            for (auto& child : o["children"])
                clear(child);
    };
    for (auto& o : scene["objects"])
        clear(o);
    const std::string path = folder + "/no_texts.json";
    std::ofstream(path) << scene.dump();
    return path;
}

struct Label
{
    std::string name;
    glm::vec3 colour;
    glm::ivec2 min, max; // window pixels from the top left
};

void collectLabels(const SceneObject& o, glm::vec2 screen, std::vector<Label>& out)
{
    if (!o.activeInHierarchy())
        return;
    const Text* text = o.component<Text>();
    const Widget* widget = o.component<Widget>();
    if (text != nullptr && widget != nullptr && !text->text.empty() && text->color.a >= 0.95f)
    {
        const UiRect r = widget->screenRect();
        out.push_back({o.name(),
                       glm::vec3(text->color),
                       {static_cast<int>(r.min.x), static_cast<int>(screen.y - r.max.y)},
                       {static_cast<int>(r.max.x), static_cast<int>(screen.y - r.min.y)}});
    }
    for (int i = 0; i < o.childCount(); ++i)
        collectLabels(o.child(i), screen, out);
}

class TextContrast : public testing::Test
{
  protected:
    // The game's picture after the script, at this size, with the scene given (empty: the built-in one).
    Shot shoot(const std::string& script, glm::ivec2 size, const std::string& scene, const std::string& name)
    {
        const std::string data = folder.str() + "/" + name;
        std::filesystem::create_directories(data);
        if (record < 0.0f)
        {
            EngineLog quiet;
            PlayerData saved;
            saved.recordScore = record;
            SaveSystem::SavePlayer(saved, DataFolder(data), quiet);
        }
        const std::string png = folder.str() + "/" + name + ".png";
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LC_ALL=C " +
                                    std::string(DEEPSHAFT_GAME_EXE) + " --data-dir '" + data + "' --script '" + script +
                                    "' --size " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                    (scene.empty() ? "" : " --scene '" + scene + "'") + " --screenshot '" + png +
                                    "' > '" + data + ".log' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        Shot shot;
        int channels = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &shot.width, &shot.height, &channels, 3);
        EXPECT_NE(pixels, nullptr) << png;
        if (pixels != nullptr)
        {
            shot.rgb.assign(pixels, pixels + static_cast<std::size_t>(shot.width) * shot.height * 3);
            stbi_image_free(pixels);
        }
        return shot;
    }

    // The labels the script leaves on screen, from the same script replayed without a window.
    std::vector<Label> labelsAfter(const std::string& script, glm::ivec2 size)
    {
        test::TempDir data;
        if (record < 0.0f)
        {
            EngineLog quiet;
            PlayerData saved;
            saved.recordScore = record;
            SaveSystem::SavePlayer(saved, DataFolder(data.str()), quiet);
        }
        RuntimeOptions options;
        options.dataDir = data.str();
        options.screenSize = glm::vec2(size);
        GameRuntime runtime(options);
        EXPECT_TRUE(runtime.start());
        std::ostringstream out, err;
        ScriptRunner runner(runtime, 1.0f / 60.0f, out, err);
        std::ifstream file(script);
        EXPECT_TRUE(runner.runAll(file)) << err.str();
        std::vector<Label> labels;
        for (const SceneObject& root : runtime.scene().roots())
            collectLabels(root, glm::vec2(size), labels);
        return labels;
    }

    // Shoots the script with and without texts and checks every label on screen.
    void check(const std::string& name, const std::string& lines, glm::ivec2 size)
    {
        SCOPED_TRACE(name + " at " + std::to_string(size.x) + "x" + std::to_string(size.y));
        const std::string script = folder.str() + "/" + name + ".txt";
        std::ofstream(script) << lines;
        const std::string tag = name + std::to_string(size.x);
        const Shot with = shoot(script, size, "", tag + "_with");
        const Shot without = shoot(script, size, noTexts, tag + "_without");
        ASSERT_EQ(with.width, size.x);
        ASSERT_EQ(without.width, size.x);
        const std::vector<Label> labels = labelsAfter(script, size);
        ASSERT_FALSE(labels.empty());
        int measured = 0;
        for (const Label& label : labels)
            measured += checkLabel(label, with, without) ? 1 : 0;
        EXPECT_GT(measured, 0);
    }

    // False when the label shows no glyph pixels on screen (off screen or covered).
    bool checkLabel(const Label& label, const Shot& with, const Shot& without)
    {
        const glm::ivec2 lo = glm::max(label.min - 4, glm::ivec2(0));
        const glm::ivec2 hi = glm::min(label.max + 4, glm::ivec2(with.width, with.height));
        if (lo.x >= hi.x || lo.y >= hi.y)
            return false;
        const int w = hi.x - lo.x, h = hi.y - lo.y;
        // 1. The glyphs: pixels the text changed that carry its colour.
        std::vector<char> glyph(static_cast<std::size_t>(w) * h, 0);
        int glyphs = 0;
        for (int y = lo.y; y < hi.y; ++y)
            for (int x = lo.x; x < hi.x; ++x)
            {
                const glm::vec3 a = with.at(x, y), b = without.at(x, y);
                const float changed = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                const glm::vec3 d = glm::abs(a - label.colour);
                if (changed > 0.1f && d.r + d.g + d.b < 0.2f)
                {
                    glyph[static_cast<std::size_t>(y - lo.y) * w + (x - lo.x)] = 1;
                    ++glyphs;
                }
            }
        if (glyphs < 12)
            return false;
        // 2. What lies just around them: pixels within two of a glyph pixel that are not glyph pixels.
        std::vector<float> around;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                if (glyph[static_cast<std::size_t>(y) * w + x])
                    continue;
                bool near = false;
                for (int dy = -2; dy <= 2 && !near; ++dy)
                    for (int dx = -2; dx <= 2 && !near; ++dx)
                    {
                        const int nx = x + dx, ny = y + dy;
                        near = nx >= 0 && ny >= 0 && nx < w && ny < h && glyph[static_cast<std::size_t>(ny) * w + nx];
                    }
                if (near)
                    around.push_back(luminance(with.at(lo.x + x, lo.y + y)));
            }
        if (around.empty())
            return false;
        std::nth_element(around.begin(), around.begin() + static_cast<long>(around.size() / 2), around.end());
        const float ratio = contrast(luminance(label.colour), around[around.size() / 2]);
        EXPECT_GE(ratio, kRequired) << label.name << " reads at " << ratio << ":1";
        return true;
    }

    void SetUp() override { noTexts = writeSceneWithoutTexts(folder.str()); }

    test::TempDir folder;
    std::string noTexts;
    float record = 0.0f; // km; below 0 a save with this record is there before the game starts
};

const char* const kStart = "tap PlayButton\nstick 0 0.05\nframes 2\nstick 0 0\n";

// The screens a player meets, reached by play from the main menu with a record standing.
std::vector<std::pair<std::string, std::string>> screens()
{
    return {
        {"menu", "frames 3\n"},
        {"ready", "tap PlayButton\nwait 0.5\n"},
        {"playing", std::string(kStart) + "wait 1\n"},
        {"paused", std::string(kStart) + "tap PauseButton\nframes 12\n"},
        {"gameover", std::string(kStart) + "teleport -4 -70 3\nframes 3\nwait 3\n"},
        {"record", "tap ScoreButton\nframes 12\n"},
        {"characters", "tap CharactersButton\nframes 12\n"},
    };
}

TEST_F(TextContrast, EveryScreenOnAWideScreen)
{
    record = -0.4f;
    for (const auto& [name, lines] : screens())
        check(name, lines, {1280, 720});
}

TEST_F(TextContrast, EveryScreenOnAnUprightScreen)
{
    record = -0.4f;
    for (const auto& [name, lines] : screens())
        check(name, lines, {720, 1280});
}

TEST_F(TextContrast, TheInterfaceInPlayOnEveryThirdLevel)
{
    for (const int level : {1, 4, 7, 10, 13})
    {
        // The whole shaft taken down past the level's start by whole passes of the stack.
        const float drop =
            std::ceil((-kLevelRows[static_cast<std::size_t>(level - 1)].yBelow + 40.0f) / 240.0f) * 240.0f;
        check("level" + std::to_string(level),
              std::string(kStart) + "wait 0.5\ndescend " + std::to_string(static_cast<int>(drop)) + "\nwait 6\n",
              {1280, 720});
    }
}
} // namespace
} // namespace deepshaft
