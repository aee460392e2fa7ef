// Every screen fits every shape the game is made for, down to the words: at each size each shown text,
// measured with the game's own font, lies inside the screen, and each control a player presses keeps
// at least 8 pixels from the screen's edge.
#include "platform/core/Scene.h"
#include "platform/render/gl/EmbeddedFont.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

#include "app/LayoutReport.h"
#include "player/PlayerController.h"
#include "support/BuiltInRun.h"

#include <gtest/gtest.h>

#include <sstream>

namespace deepshaft::test
{
namespace
{
// The layout checks' five shapes and a phone's 390 x 844 page at three device pixels per CSS pixel.
const glm::vec2 kScreens[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}, {720, 1280}, {1170, 2532}};
// Counted in screen pixels and not multiplied by the UI scale, so the same 8 applies at 1024x768
// and at 1170x2532.
constexpr float kButtonMargin = 8.0f;

const FontAtlas& font()
{
    // Baked on the first call and kept for the program's life, so the many measurements share one
    // atlas.
    static const FontAtlas atlas = FontAtlas::bake(embedded::dejaVuSans, embedded::dejaVuSansSize).value();
    return atlas;
}

// Walks the tree depth first and appends to `out` without clearing it, which lets the caller
// gather several roots in one list.
void collectTexts(const SceneObject& o, std::vector<SceneObject>& out)
{
    // An inactive object ends the walk here, so its whole subtree is left out.
    if (!o.activeInHierarchy())
        return;
    if (const Text* text = o.component<Text>(); text != nullptr && !text->text.empty() && text->color.a > 0.0f)
        out.push_back(o);
    for (int i = 0; i < o.childCount(); ++i)
        collectTexts(o.child(i), out);
}

// Changes only the input's screen size and runs no frame between sizes, so the same moment of the
// game is measured in every shape.
void expectFits(Scene& scene, const std::string& screen)
{
    const glm::vec2 kept = scene.input().screenSize;
    for (const glm::vec2 size : kScreens)
    {
        scene.input().screenSize = size;
        const std::string where = screen + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        // Read after the new size is set and again for each size, so text is measured at the
        // factor for this shape.
        const float scale = scene.system<UiSystem>().scaleFactor();
        std::vector<SceneObject> texts;
        for (const SceneObject& root : scene.roots())
            collectTexts(root, texts);
        // With no text found the loop below would pass without checking anything.
        EXPECT_FALSE(texts.empty()) << where;
        for (const SceneObject& o : texts)
        {
            // The Text is there because collectTexts keeps only objects that have one; the Widget
            // beside it is taken for granted.
            const Text& text = *o.component<Text>();
            const UiRect rect = o.component<Widget>()->screenRect();
            // The line as drawn: its width at the drawn size, placed in the rectangle by its alignment.
            const float width =
                font().measureWidth(text.text, text.fontSize * scale) + 2.0f * text.outlineWidth * scale;
            const int align = std::clamp(text.alignment, -1, 1);
            // A line may be wider than its rectangle: centred in 100..300 with a width of 240, it
            // starts at 200 - 120 = 80 and ends at 320. Only the screen's bounds decide whether
            // that fails.
            const float left = align < 0 ? rect.min.x : align > 0 ? rect.max.x - width : rect.center().x - width * 0.5f;
            const float height = text.fontSize * scale;
            const float bottom = rect.center().y - height * 0.5f;
            // Half a pixel of slack on each side absorbs rounding.
            EXPECT_TRUE(left >= -0.5f && left + width <= size.x + 0.5f && bottom >= -0.5f &&
                        bottom + height <= size.y + 0.5f)
                << where << ": \"" << text.text << "\" (" << o.name() << ") runs off the screen, " << width
                << " pixels wide from " << left;
        }
        for (const LaidOutWidget& w : visibleLayout(scene))
        {
            if (!w.pressable)
                continue;
            EXPECT_TRUE(w.rect.min.x >= kButtonMargin && w.rect.min.y >= kButtonMargin &&
                        w.rect.max.x <= size.x - kButtonMargin && w.rect.max.y <= size.y - kButtonMargin)
                << where << ": " << w.name << " lies within " << kButtonMargin << " pixels of the edge ["
                << w.rect.min.x << ", " << w.rect.min.y << " .. " << w.rect.max.x << ", " << w.rect.max.y << "]";
        }
    }
    // The script's next taps need the size the run started with.
    scene.input().screenSize = kept;
}
} // namespace

// One run is steered through all the screens, so each step starts from where the last one ended
// and the order matters.
TEST(ScreenFit, EveryTextAndButtonFitsEveryScreenShape)
{
    BuiltInRun game(-0.4f);
    Scene& scene = game.scene();
    expectFits(scene, "main menu");
    game.run("tap ScoreButton\nwait 0.5");
    expectFits(scene, "record screen");
    game.run("tap ScoreBackButton\ntap CharactersButton\nwait 0.5");
    expectFits(scene, "character menu");
    game.run("tap CharacterBackButton\ntap PlayButton\nwait 0.5");
    expectFits(scene, "ready to play");
    game.run("stick 0 0.05\nframes 2\nstick 0 0\nwait 1");
    // Inactive banners would be skipped by collectTexts, so they are switched on by hand.
    for (const char* name : {"AnnounceRecord", "AnnounceUnlocked", "AnnounceFireball", "AnnounceRsrc1Charge",
                             "AnnounceRsrc2Charge", "AnnounceRsrc3Charge"})
        scene.find(name).setActive(true);
    expectFits(scene, "playing with every banner");
    game.run("tap PauseButton\nwait 0.5");
    expectFits(scene, "pause");
    game.run("tap ResumeButton\nwait 0.2");
    // Lowering a meter directly brings on the game over screen within the 3 second wait.
    PlayerController::instance->meters.level[0] = 0.5f;
    game.run("wait 3");
    expectFits(scene, "game over");
}
} // namespace deepshaft::test
