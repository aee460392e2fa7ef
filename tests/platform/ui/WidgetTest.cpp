#include "platform/ui/Widget.h"

#include "platform/ui/LayoutElement.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace deepshaft
{
namespace
{
using test::UiTestScene;
using test::WidgetLayout;

void expectRect(const UiRect& actual, glm::vec2 min, glm::vec2 max, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.min.x, min.x, tolerance);
    EXPECT_NEAR(actual.min.y, min.y, tolerance);
    EXPECT_NEAR(actual.max.x, max.x, tolerance);
    EXPECT_NEAR(actual.max.y, max.y, tolerance);
}

struct ScreenCase
{
    const char* name;
    glm::vec2 screen;
    float scale; // screen pixels per reference pixel
};

const ScreenCase kScreens[] = {
    {"Reference1920x1080", {1920.0f, 1080.0f}, 1.0f},
    {"Smaller1280x720", {1280.0f, 720.0f}, 2.0f / 3.0f},
    // Wider phone: the width ratio 1.25 and height ratio 1 meet half way on a log scale.
    {"WidePhone2400x1080", {2400.0f, 1080.0f}, 1.11803399f},
};

class WidgetOnScreen : public testing::TestWithParam<ScreenCase>
{
};

TEST_P(WidgetOnScreen, CanvasScalesReferenceLayoutToTheScreen)
{
    const ScreenCase& c = GetParam();
    UiTestScene ui;
    ui.scene.input().screenSize = c.screen;
    EXPECT_NEAR(ui.scene.system<UiSystem>().scaleFactor(), c.scale, 1e-5f);

    // A widget stretched over the whole canvas covers the whole screen.
    SceneObject full = ui.widget("Full", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    expectRect(full.component<Widget>()->screenRect(), {0.0f, 0.0f}, c.screen, 1e-2f);

    // A 200-pixel square pinned 50 pixels in from the lower right corner keeps its margin and size in
    // reference pixels, scaled.
    SceneObject corner =
        ui.widget("Corner", {{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-50.0f, 50.0f}, {200.0f, 200.0f}});
    expectRect(corner.component<Widget>()->screenRect(), {c.screen.x - 250.0f * c.scale, 50.0f * c.scale},
               {c.screen.x - 50.0f * c.scale, 250.0f * c.scale}, 1e-2f);

    // A centred widget stays centred.
    SceneObject centred = ui.box("Centre", {0.0f, 0.0f}, 300.0f);
    const UiRect rect = centred.component<Widget>()->screenRect();
    EXPECT_NEAR(rect.center().x, c.screen.x / 2.0f, 1e-2f);
    EXPECT_NEAR(rect.center().y, c.screen.y / 2.0f, 1e-2f);
    EXPECT_NEAR(rect.size().x, 300.0f * c.scale, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Widget, WidgetOnScreen, testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Widget, ChildIsLaidOutInItsParentsRectangle)
{
    UiTestScene ui;
    // An 800x400 panel centred on the 1920x1080 screen: (560, 340) to (1360, 740).
    SceneObject panel = ui.box("Panel", {0.0f, 0.0f}, 0.0f);
    panel.component<Widget>()->sizeDelta = {800.0f, 400.0f};
    // Its title bar: stretched across the top, 10 pixels in from each side and from the top, 60 high.
    SceneObject title =
        ui.widget("Title", {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {-20.0f, 60.0f}}, panel);
    // A plain object between widgets does not count as a parent rectangle.
    SceneObject group = ui.scene.createObject("Group", title);
    SceneObject close =
        ui.widget("Close", {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-5.0f, 0.0f}, {40.0f, 40.0f}}, group);

    expectRect(panel.component<Widget>()->screenRect(), {560.0f, 340.0f}, {1360.0f, 740.0f});
    expectRect(title.component<Widget>()->screenRect(), {570.0f, 670.0f}, {1350.0f, 730.0f});
    expectRect(close.component<Widget>()->screenRect(), {1305.0f, 680.0f}, {1345.0f, 720.0f});
    EXPECT_EQ(close.component<Widget>()->parentWidget(), title.component<Widget>());
    EXPECT_EQ(panel.component<Widget>()->parentWidget(), nullptr);
}

TEST(Widget, PivotMovesTheRectangleAroundTheAnchoredPoint)
{
    UiTestScene ui;
    SceneObject o = ui.box("Box", {100.0f, 0.0f}, 200.0f);
    Widget& w = *o.component<Widget>();
    expectRect(w.screenRect(), {960.0f, 440.0f}, {1160.0f, 640.0f});

    // Pivot at the lower left: the same anchored point is now the rectangle's lower-left corner.
    w.setPivot({0.0f, 0.0f});
    EXPECT_EQ(w.pivot(), glm::vec2(0.0f, 0.0f));
    expectRect(w.screenRect(), {1060.0f, 540.0f}, {1260.0f, 740.0f});
}

TEST(Widget, SetPositionPutsThePivotOnTheScreenPoint)
{
    UiTestScene ui;
    ui.scene.input().screenSize = {1280.0f, 720.0f}; // scaled, so screen and reference pixels differ
    SceneObject parent = ui.widget("Panel", {{0.2f, 0.1f}, {0.6f, 0.9f}, {0.5f, 0.5f}, {30.0f, -20.0f}, {0.0f, 0.0f}});
    SceneObject tip =
        ui.widget("Tip", {{0.3f, 0.3f}, {0.3f, 0.3f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 120.0f}}, parent);
    Widget& w = *tip.component<Widget>();

    // The tooltip's placement: pointer at the screen centre gives the pivot (0.5, -0.35).
    const glm::vec2 pointer{640.0f, 360.0f};
    w.setPivot({pointer.x / 1280.0f, pointer.y / 720.0f - 0.85f});
    w.setPosition(pointer);

    const UiRect rect = w.screenRect();
    const glm::vec2 pivotPoint = rect.min + rect.size() * w.pivot();
    EXPECT_NEAR(pivotPoint.x, pointer.x, 1e-3f);
    EXPECT_NEAR(pivotPoint.y, pointer.y, 1e-3f);
    // Centred horizontally on the pointer, lower edge 0.35 of its height above it.
    EXPECT_NEAR(rect.center().x, pointer.x, 1e-3f);
    EXPECT_NEAR(rect.min.y, pointer.y + 0.35f * 120.0f * (2.0f / 3.0f), 1e-3f);
}

TEST(Widget, EnabledLayoutElementSetsTheWidth)
{
    UiTestScene ui;
    SceneObject panel = ui.box("Tooltip", {0.0f, 0.0f}, 0.0f);
    Widget& w = *panel.component<Widget>();
    w.sizeDelta = {200.0f, 80.0f};
    LayoutElement& layout = ui.scene.addComponent<LayoutElement>(panel);
    layout.preferredWidth = 500.0f;

    EXPECT_NEAR(w.screenRect().size().x, 500.0f, 1e-3f);
    EXPECT_NEAR(w.screenRect().size().y, 80.0f, 1e-3f);
    layout.setEnabled(false);
    EXPECT_NEAR(w.screenRect().size().x, 200.0f, 1e-3f);
}

TEST(Widget, PortraitPlacementTakesOverOnScreensTallerThanWide)
{
    UiTestScene ui;
    // Landscape: 100 pixels right of the centre; upright: pinned to the top edge, 300 wide.
    SceneObject banner = ui.box("Banner", {100.0f, 0.0f}, 100.0f);
    Widget& w = *banner.component<Widget>();
    w.portrait = true;
    w.portraitAnchorMin = w.portraitAnchorMax = {0.5f, 1.0f};
    w.portraitAnchoredPosition = {0.0f, -50.0f};
    w.portraitSizeDelta = {300.0f, 60.0f};

    ui.scene.input().screenSize = {1920.0f, 1080.0f};
    expectRect(w.screenRect(), {1010.0f, 490.0f}, {1110.0f, 590.0f});

    // Upright 1080x1920: the width and height ratios cancel, one pixel per reference pixel.
    ui.scene.input().screenSize = {1080.0f, 1920.0f};
    const float scale = ui.scene.system<UiSystem>().scaleFactor();
    expectRect(w.screenRect(), {540.0f - 150.0f * scale, 1920.0f - 80.0f * scale},
               {540.0f + 150.0f * scale, 1920.0f - 20.0f * scale});

    // Placing the widget moves the placement in force and leaves the other one alone.
    w.setPosition({540.0f, 960.0f});
    expectRect(w.screenRect(), {540.0f - 150.0f * scale, 960.0f - 30.0f * scale},
               {540.0f + 150.0f * scale, 960.0f + 30.0f * scale});
    EXPECT_EQ(w.anchoredPosition, glm::vec2(100.0f, 0.0f));

    // Without the switch the portrait values are ignored.
    w.portrait = false;
    EXPECT_NEAR(w.screenRect().size().x, 100.0f * scale, 1e-3f);
}

TEST(Widget, DestroyedWidgetLeavesTheSystem)
{
    UiTestScene ui;
    SceneObject a = ui.box("A", {0.0f, 0.0f}, 100.0f);
    SceneObject b = ui.box("B", {0.0f, 0.0f}, 100.0f);
    ASSERT_EQ(ui.scene.system<UiSystem>().widgetsInDrawOrder().size(), 2u);
    ui.scene.destroy(b);
    ASSERT_EQ(ui.scene.system<UiSystem>().widgetsInDrawOrder().size(), 1u);
    EXPECT_EQ(ui.scene.system<UiSystem>().widgetsInDrawOrder()[0], a.component<Widget>());
    EXPECT_EQ(ui.scene.system<UiSystem>().hitTest(UiTestScene::at({0.0f, 0.0f})), a);
}
TEST(Widget, TopmostWidgetFollowsEveryChangeOfTheHierarchy)
{
    // Three overlapping squares; each step changes the order of the hierarchy after a hit test has been
    // answered, so a draw order kept from before the change would name the wrong widget.
    UiTestScene ui;
    UiSystem& system = ui.scene.system<UiSystem>();
    const glm::vec2 centre = UiTestScene::at({0.0f, 0.0f});
    SceneObject a = ui.box("A", {0.0f, 0.0f}, 100.0f);
    SceneObject b = ui.box("B", {0.0f, 0.0f}, 100.0f);
    EXPECT_EQ(system.hitTest(centre), b) << "the later sibling is on top";

    a.setParent(b); // a child draws over its parent
    EXPECT_EQ(system.hitTest(centre), a);

    a.detachFromParent(); // back among the roots, now the last one
    EXPECT_EQ(system.hitTest(centre), a);

    SceneObject c = ui.box("C", {0.0f, 0.0f}, 100.0f);
    EXPECT_EQ(system.hitTest(centre), c) << "a new widget is on top";

    ui.scene.destroy(c);
    EXPECT_EQ(system.hitTest(centre), a);

    SceneObject holder = ui.scene.createObject("Holder");
    b.setParent(holder); // the holder is the last root, so b is drawn last
    EXPECT_EQ(system.hitTest(centre), b);
    ASSERT_EQ(system.widgetsInDrawOrder().size(), 2u);
    EXPECT_EQ(system.widgetsInDrawOrder()[0], a.component<Widget>());
}
} // namespace
} // namespace deepshaft
