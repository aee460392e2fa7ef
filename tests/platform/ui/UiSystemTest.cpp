/*
 * Drives the UI system with scripted pointer input, frame by frame, and checks what it hits,
 * draws, clicks and reports. Hit testing and drawing share one order, in which later siblings lie
 * over earlier ones and children over their parents. Presses and hovers start from the hit widget
 * and may pass to a parent that handles them, and a pressed object keeps its pointer until
 * release. Recorders log events as text in a list shared by the scene, so the tests can compare
 * exact sequences, while bindings count clicks.
 */
#include "platform/ui/UiSystem.h"

#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawable.h"
#include "platform/ui/UiTestScene.h"
#include "platform/ui/Widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deepshaft
{
namespace
{
using test::PointerRecorder;
using test::UiTestScene;
using Events = std::vector<std::string>;

// --- Hit test

// Three overlapping squares at the centre: Back, then Front (a later sibling), and Front's child Badge.
struct OverlapScene
{
    // Along x, measured from the canvas centre, Back covers -200 to 200, Front 0 to 200 and Badge
    // 125 to 175. Back and Front are siblings, so the order of these calls decides which lies on
    // top.
    OverlapScene()
    {
        back = ui.box("Back", {0.0f, 0.0f}, 400.0f);
        front = ui.box("Front", {100.0f, 0.0f}, 200.0f);
        badge = ui.box("Badge", {50.0f, 0.0f}, 50.0f, front); // centred at +150 from the canvas centre
    }
    SceneObject hit(glm::vec2 offset) { return ui.scene.system<UiSystem>().hitTest(UiTestScene::at(offset)); }

    UiTestScene ui;
    SceneObject back, front, badge;
};

TEST(UiSystem, HitTestPicksTheTopmostWidget)
{
    OverlapScene t;
    auto hit = [&t](glm::vec2 offset) { return t.hit(offset); };
    const SceneObject back = t.back, front = t.front, badge = t.badge;
    EXPECT_EQ(hit({-150.0f, 0.0f}), back);  // only Back there
    EXPECT_EQ(hit({50.0f, 0.0f}), front);   // later sibling over earlier
    EXPECT_EQ(hit({150.0f, 0.0f}), badge);  // child over parent
    // Front reaches just 100 up from the centre, so at a height of 195 Back is uncovered although
    // x = 195 lies within Front's width.
    EXPECT_EQ(hit({195.0f, 195.0f}), back); // Back's corner, beside Front
    EXPECT_FALSE(hit({300.0f, 0.0f}));      // nothing there
}

TEST(UiSystem, HitTestSkipsHiddenWidgetsAndOnesThatTakeNoPointers)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing and get the
        // scene as an argument.
        void (*change)(OverlapScene&);
        glm::vec2 at;
        const char* expected; // object name, "" for none
    };
    // Each case removes one widget from the hit test and names what then shows through. Hiding
    // Front takes Badge with it, so the hit falls to Back, while disabling Back leaves nothing at
    // that point.
    const Case cases[] = {
        {"InactiveWidget", [](OverlapScene& t) { t.badge.setActive(false); }, {150.0f, 0.0f}, "Front"},
        {"ChildOfInactiveParent", [](OverlapScene& t) { t.front.setActive(false); }, {150.0f, 0.0f}, "Back"},
        {"NotARaycastTarget",
         [](OverlapScene& t) { t.front.component<Widget>()->raycastTarget = false; },
         {50.0f, 0.0f},
         "Back"},
        {"DisabledWidget", [](OverlapScene& t) { t.back.component<Widget>()->setEnabled(false); }, {-150.0f, 0.0f}, ""},
        {"ReactivatedWidget",
         [](OverlapScene& t)
         {
             // Badge is found again although only its parent was switched, so hiding a parent does
             // not change the child's own active flag.
             t.front.setActive(false);
             t.front.setActive(true);
         },
         {150.0f, 0.0f},
         "Badge"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh scene per case keeps one change from leaking into the next.
        OverlapScene t;
        c.change(t);
        const SceneObject found = t.hit(c.at);
        // An empty handle stands for no hit and is turned into an empty string before its name is
        // asked for.
        EXPECT_EQ(found ? found.name() : std::string(), std::string(c.expected));
    }
}

TEST(UiSystem, DrawListFollowsTheSameOrder)
{
    OverlapScene t;
    UiTestScene& ui = t.ui;
    SceneObject back = t.back, front = t.front, badge = t.badge;
    // The parts are added out of drawing order on purpose: the list must follow the widget tree,
    // with Front's image and text first and its child Badge after them.
    ui.scene.addComponent<Image>(front).color = {1.0f, 0.0f, 0.0f, 1.0f};
    ui.scene.addComponent<Image>(badge).shape = UiItemKind::Circle;
    Text& label = ui.scene.addComponent<Text>(front);
    label.text = "Play";
    label.fontSize = 40.0f;
    label.alignment = 1;
    ui.scene.addComponent<Image>(back).color = {0.0f, 0.0f, 0.0f, 0.0f}; // invisible: skipped

    std::vector<UiItem> items;
    std::vector<UiPortraitRequest> portraits;
    // 1280 by 720 is two thirds of the reference size, so pixel results differ from canvas units
    // and a missing scale would show.
    ui.scene.input().screenSize = {1280.0f, 720.0f};
    ui.scene.system<UiSystem>().collectDrawList(720.0f, items, portraits);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, UiItemKind::Rect);
    EXPECT_EQ(items[0].color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(items[1].kind, UiItemKind::Text);
    EXPECT_EQ(items[1].text, "Play");
    // 40 * 2 / 3 gives about 26.67 pixels.
    EXPECT_NEAR(items[1].fontSize, 40.0f * 2.0f / 3.0f, 1e-4f);
    EXPECT_EQ(items[1].align, 1);
    EXPECT_EQ(items[2].kind, UiItemKind::Circle);
    // Badge is centred 150 right of the canvas centre at 960 and is 50 wide, so its left edge is
    // at 960 + 125 = 1085, or about 723.3 pixels.
    EXPECT_NEAR(items[2].min.x, (960.0f + 125.0f) * 2.0f / 3.0f, 1e-3f);

    // Hidden objects draw nothing.
    front.setActive(false);
    // Emptied by hand so that the check below sees just what the second call adds. Badge goes with
    // its hidden parent, and Back's image is still fully transparent.
    items.clear();
    ui.scene.system<UiSystem>().collectDrawList(720.0f, items, portraits);
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(portraits.empty());
}

// --- Clicks

// Two buttons side by side, A with a caption child; their clicks are counted by a recorder elsewhere.
struct ClickScene
{
    // The recorders sit on objects without widgets, so their counts can come just from the
    // buttons' bindings and not from pointers landing on them.
    ClickScene()
    {
        SceneObject game = ui.scene.createObject("Game");
        counterA = &ui.recorder(game);
        SceneObject other = ui.scene.createObject("Other");
        counterB = &ui.recorder(other);
        menu = ui.widget("Menu", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
        // The menu covers the whole canvas to hold the buttons, but must not count as a hit itself
        // in the gaps between them.
        menu.component<Widget>()->raycastTarget = false;
        a = ui.box("A", {-200.0f, 0.0f}, 200.0f, menu);
        b = ui.box("B", {200.0f, 0.0f}, 200.0f, menu);
        // Covers the middle of A and has no part that takes pointers, so a press on it has to
        // climb to the button.
        caption = ui.box("Caption", {0.0f, 0.0f}, 150.0f, a);
        ui.scene.addComponent<Image>(a);
        ui.scene.addComponent<Button>(a).onClick = {test::countBinding(game)};
        ui.scene.addComponent<Button>(b).onClick = {test::countBinding(other)};
        ui.scene.addComponent<Text>(caption).text = "Play";
        ui.frame();
    }

    UiTestScene ui;
    PointerRecorder* counterA = nullptr;
    PointerRecorder* counterB = nullptr;
    SceneObject menu, a, b, caption;
};

TEST(UiSystem, ClickNeedsDownAndUpOnTheSameInteractableButton)
{
    // What happens to button A after the press and before the release, which arrive in separate
    // frames.
    enum class Between
    {
        Nothing,
        NotInteractable,
        DisableComponent,
        HideButton,
        HideMenu
    };
    struct Case
    {
        const char* name;
        glm::vec2 downAt;
        glm::vec2 upAt;
        Between between;
        int clicksA;
        int clicksB;
    };
    // A covers x from -300 to -100 and B from 100 to 300, both within 100 of the centre line. The
    // caption point is inside A's caption, and the last point lies above both buttons.
    const glm::vec2 onA{-200.0f, 0.0f}, onCaption{-180.0f, 10.0f}, onB{200.0f, 0.0f}, nowhere{0.0f, 400.0f};
    const Case cases[] = {
        {"DownAndUpOnA", onA, onA, Between::Nothing, 1, 0},
        {"DownOnCaptionUpOnA", onCaption, onA, Between::Nothing, 1, 0},
        {"DownOnAUpOutside", onA, nowhere, Between::Nothing, 0, 0},
        {"DownOutsideUpOnA", nowhere, onA, Between::Nothing, 0, 0},
        {"DownOnAUpOnB", onA, onB, Between::Nothing, 0, 0},
        {"MadeNotInteractable", onA, onA, Between::NotInteractable, 0, 0},
        {"ComponentDisabled", onA, onA, Between::DisableComponent, 0, 0},
        {"ButtonHidden", onA, onA, Between::HideButton, 0, 0},
        {"MenuHidden", onA, onA, Between::HideMenu, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClickScene t;
        // The press gets a frame of its own, so the change below meets a button that is already
        // held down.
        t.ui.frame({UiTestScene::down(UiTestScene::at(c.downAt))});
        switch (c.between)
        {
        case Between::Nothing:
            break;
        case Between::NotInteractable:
            t.a.component<Button>()->interactable = false;
            break;
        case Between::DisableComponent:
            t.a.component<Button>()->setEnabled(false);
            break;
        case Between::HideButton:
            t.a.setActive(false);
            break;
        case Between::HideMenu:
            t.menu.setActive(false);
            break;
        }
        t.ui.frame({UiTestScene::up(UiTestScene::at(c.upAt))});
        // Both counters are compared, so a click delivered to the wrong button fails as well as a
        // missing one.
        EXPECT_EQ(t.counterA->clicks, c.clicksA);
        EXPECT_EQ(t.counterB->clicks, c.clicksB);
    }
}

TEST(UiSystem, TapWithinOneFrameClicksOnce)
{
    ClickScene t;
    UiTestScene& ui = t.ui;
    const SceneObject b = t.b;
    PointerRecorder* counterA = t.counterA;
    PointerRecorder* counterB = t.counterB;
    const glm::vec2 p = ui.scene.system<UiSystem>().screenCenterOf(b);
    // Both events arrive in one frame and must be handled in turn; looking at the final pointer
    // state alone would miss the press.
    ui.frame({UiTestScene::down(p, 3), UiTestScene::up(p, 3)});
    EXPECT_EQ(counterB->clicks, 1);
    EXPECT_EQ(counterA->clicks, 0);
    // An object without a widget has no centre, and the answer is a point outside the screen
    // instead of a position that could hit something.
    EXPECT_EQ(ui.scene.system<UiSystem>().screenCenterOf(ui.scene.createObject("NoWidget")), glm::vec2(-1.0f, -1.0f));
}

TEST(UiSystem, InactiveButtonCannotBePressed)
{
    ClickScene t;
    UiTestScene& ui = t.ui;
    SceneObject a = t.a;
    PointerRecorder* counterA = t.counterA;
    a.setActive(false);
    const glm::vec2 p = UiTestScene::at({-200.0f, 0.0f});
    // This tap lands where A would be while it is hidden. The total of one click at the end shows
    // that it was dropped and not saved up until A came back.
    ui.frame({UiTestScene::down(p), UiTestScene::up(p)});
    a.setActive(true);
    ui.frame({UiTestScene::down(p), UiTestScene::up(p)});
    EXPECT_EQ(counterA->clicks, 1);
}

// --- Pointer state and events

TEST(UiSystem, TouchListKeepsPressOrderAndMouseIsSeparate)
{
    UiTestScene ui;
    // A reference, so the checks after every frame below read the current state.
    const InputState& input = ui.scene.input();
    // Finger 2 goes down before finger 0 and stays first: the list is in order of pressing, not of
    // id.
    ui.frame({UiTestScene::down({10.0f, 10.0f}, 2), UiTestScene::down({20.0f, 20.0f}, 0)});
    ASSERT_EQ(input.touches.size(), 2u);
    EXPECT_EQ(input.touches[0].id, 2);
    EXPECT_EQ(input.touches[1].id, 0);

    ui.frame({UiTestScene::move({25.0f, 30.0f}, 0), UiTestScene::down({500.0f, 400.0f}, kMousePointerId)});
    EXPECT_EQ(input.touches[1].position, glm::vec2(25.0f, 30.0f));
    EXPECT_EQ(input.touches.size(), 2u); // the mouse is no touch
    EXPECT_TRUE(input.mouseDown);
    EXPECT_EQ(input.mousePosition, glm::vec2(500.0f, 400.0f));

    // Lifting finger 2 closes the gap, so finger 0 moves from index 1 to index 0. The mouse moves
    // with its button held, which must not count as a release.
    ui.frame({UiTestScene::up({10.0f, 10.0f}, 2), UiTestScene::move({600.0f, 450.0f}, kMousePointerId)});
    ASSERT_EQ(input.touches.size(), 1u);
    EXPECT_EQ(input.touches[0].id, 0);
    EXPECT_EQ(input.mousePosition, glm::vec2(600.0f, 450.0f));
    EXPECT_TRUE(input.mouseDown);

    ui.frame({UiTestScene::up({600.0f, 450.0f}, kMousePointerId), UiTestScene::up({25.0f, 30.0f}, 0)});
    EXPECT_TRUE(input.touches.empty());
    EXPECT_FALSE(input.mouseDown);
}

TEST(UiSystem, ReleaseGoesToThePressedObjectWithItsPointer)
{
    UiTestScene ui;
    // The anchors stretch the field over the left half of the canvas, so x = 300 is inside it and
    // 1500 is well outside on a 1920-wide screen.
    SceneObject field = ui.widget("TouchField", {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    PointerRecorder& rec = ui.recorder(field);
    ui.frame();

    ui.frame({UiTestScene::down({300.0f, 200.0f}, 4)});
    EXPECT_EQ(rec.lastEvent.pointerId, 4);
    EXPECT_EQ(rec.lastEvent.position, glm::vec2(300.0f, 200.0f));
    // Released far outside the field: the field still gets the release.
    ui.frame({UiTestScene::move({1500.0f, 200.0f}, 4), UiTestScene::up({1600.0f, 200.0f}, 4)});
    // Hovering and pressing are tracked apart: the move outside brings the leave at once, while
    // the release still goes to the object that took the press.
    EXPECT_EQ(ui.events, (Events{"enter TouchField 4", "down TouchField 4", "leave TouchField 4", "up TouchField 4"}));
    EXPECT_EQ(rec.lastEvent.position, glm::vec2(1600.0f, 200.0f));
}

// A part of the platform's own that answers takesPointers() (no behaviour, button, stick or trigger).
class PressCatcher final : public Component
{
  public:
    // The class handles no event at all; answering true is enough to end the upward search for a
    // press.
    DS_COMPONENT_NAME(PressCatcher)
    bool takesPointers() const override { return true; }
};

// A part that draws two squares over its widget, one half the size.
class TwoSquares final : public Component, public UiDrawable
{
  public:
    DS_COMPONENT_NAME(TwoSquares)
    void appendDrawItems(const UiPixelRect& rect, float /*scale*/, UiDrawOutput& out) const override
    {
        // The kind is left at its default, which the draw test expects to be a rectangle.
        UiItem whole;
        whole.min = rect.min;
        whole.max = rect.max;
        UiItem corner = whole;
        corner.kind = UiItemKind::Circle;
        // Half the way from the minimum to the maximum corner: a widget 100 wide gets a circle 50
        // wide that shares its top left corner.
        corner.max = rect.min + 0.5f * (rect.max - rect.min);
        out.items.push_back(whole);
        out.items.push_back(corner);
    }
};

TEST(UiSystem, PartsAnswerForThemselvesWhetherTheyTakePointersAndWhatTheyDraw)
{
    UiTestScene ui;
    SceneObject panel = ui.box("Panel", {0.0f, 0.0f}, 400.0f);
    ui.recorder(panel);
    SceneObject inner = ui.box("Inner", {0.0f, 100.0f}, 100.0f, panel); // above the centre
    ui.frame();

    // The press on the inner widget stops at it while it has a part that takes pointers, else goes up.
    PressCatcher& catcher = ui.scene.addComponent<PressCatcher>(inner);
    // Inner lies within Panel, so the hover still reaches Panel even though the press stops at the
    // catcher.
    ui.frame({UiTestScene::down(UiTestScene::at({0.0f, 100.0f})), UiTestScene::up(UiTestScene::at({0.0f, 100.0f}))});
    EXPECT_EQ(ui.events, (Events{"enter Panel 0", "leave Panel 0"})) << "the panel hears no press";
    // Disabling the part is enough, without removing it: the same tap now passes Inner and goes to
    // Panel.
    catcher.setEnabled(false);
    ui.events.clear();
    ui.frame({UiTestScene::down(UiTestScene::at({0.0f, 100.0f})), UiTestScene::up(UiTestScene::at({0.0f, 100.0f}))});
    EXPECT_EQ(ui.events, (Events{"enter Panel 0", "down Panel 0", "up Panel 0", "leave Panel 0"}));

    // A drawing part appends its own items, in the widget's place in the draw order.
    ui.scene.addComponent<TwoSquares>(inner);
    std::vector<UiItem> items;
    std::vector<UiPortraitRequest> portraits;
    const float height = ui.scene.input().screenSize.y;
    ui.scene.system<UiSystem>().collectDrawList(height, items, portraits);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, UiItemKind::Rect);
    EXPECT_EQ(items[1].kind, UiItemKind::Circle);
    // The part gets the widget's rectangle in the renderer's pixels: origin at the top left, y down.
    const UiRect rect = inner.component<Widget>()->screenRect();
    // screenRect has y growing upwards, so the top edge is max.y and is subtracted from the
    // height. With a height of 1080, a top edge at 690 becomes 390.
    const glm::vec2 topLeft(rect.min.x, height - rect.max.y);
    const glm::vec2 bottomRight(rect.max.x, height - rect.min.y);
    EXPECT_EQ(items[0].min, topLeft);
    EXPECT_EQ(items[0].max, bottomRight);
    EXPECT_EQ(items[1].max, topLeft + 0.5f * (bottomRight - topLeft));
}

TEST(UiSystem, EnterAndLeaveFollowTheObjectsUnderThePointer)
{
    UiTestScene ui;
    // Along x from the centre, Panel covers -300 to 300, Item -150 to -50 and Other 550 to 650, so
    // the moves below cross one border after another.
    SceneObject panel = ui.box("Panel", {0.0f, 0.0f}, 600.0f);
    SceneObject item = ui.box("Item", {-100.0f, 0.0f}, 100.0f, panel);
    SceneObject other = ui.box("Other", {600.0f, 0.0f}, 100.0f);
    ui.recorder(panel);
    ui.recorder(item);
    ui.recorder(other);
    EventTrigger& trigger = ui.scene.addComponent<EventTrigger>(other);
    SceneObject game = ui.scene.createObject("Game");
    PointerRecorder& leaves = ui.scene.addComponent<PointerRecorder>(game); // counts, records no events
    trigger.onPointerLeave = {test::countBinding(game)};
    ui.frame();

    const int mouse = kMousePointerId;
    // The mouse hovers without pressing: the panel, into its child, across to Other, then off.
    ui.frame({UiTestScene::move(UiTestScene::at({200.0f, 0.0f}), mouse)});
    ui.frame({UiTestScene::move(UiTestScene::at({-100.0f, 0.0f}), mouse)});
    ui.frame({UiTestScene::move(UiTestScene::at({600.0f, 0.0f}), mouse)});
    ui.frame({UiTestScene::move(UiTestScene::at({900.0f, 500.0f}), mouse)});
    // Going from Panel into its child gives no leave for Panel, as the pointer is still over it.
    // Crossing to Other leaves the child first, then the parent, and after that enters Other.
    EXPECT_EQ(ui.events, (Events{"enter Panel -1", "enter Item -1", "leave Item -1", "leave Panel -1", "enter Other -1",
                                 "leave Other -1"}));
    EXPECT_EQ(leaves.clicks, 1); // the event trigger's leave binding ran

    // A touch moving without being pressed is over nothing; pressed, it enters, and leaves when lifted.
    ui.events.clear();
    ui.frame({UiTestScene::move(UiTestScene::at({-100.0f, 0.0f}), 1)});
    EXPECT_TRUE(ui.events.empty());
    ui.frame({UiTestScene::down(UiTestScene::at({-100.0f, 0.0f}), 1)});
    ui.frame({UiTestScene::up(UiTestScene::at({-100.0f, 0.0f}), 1)});
    // A touch lands on both at once, so the child is entered first and then its parent. The press
    // and release go to Item alone, and the leaves follow the release.
    EXPECT_EQ(ui.events,
              (Events{"enter Item 1", "enter Panel 1", "down Item 1", "up Item 1", "leave Item 1", "leave Panel 1"}));
}

TEST(UiSystem, StillMouseSeesWidgetsAppearAndVanish)
{
    UiTestScene ui;
    SceneObject tip = ui.box("Tip", {0.0f, 0.0f}, 100.0f);
    ui.recorder(tip);
    tip.setActive(false);
    // The one mouse move in this test. The later frames carry no input, so the events must come
    // from checking the remembered position against the widgets again.
    ui.frame({UiTestScene::move(UiTestScene::at({0.0f, 0.0f}), kMousePointerId)});
    EXPECT_TRUE(ui.events.empty());
    tip.setActive(true);
    ui.frame();
    tip.setActive(false);
    ui.frame();
    // A widget hidden under the pointer hears the pointer leave it (a tooltip it opened must close).
    EXPECT_EQ(ui.events, (Events{"enter Tip -1", "leave Tip -1"}));
    tip.setActive(true);
    ui.frame();
    // The log was not cleared, so the first two entries are the old ones and the third is the new
    // arrival.
    EXPECT_EQ(ui.events, (Events{"enter Tip -1", "leave Tip -1", "enter Tip -1"}));
}

TEST(UiSystem, HandlerDestroyingItsObjectIsSafe)
{
    UiTestScene ui;
    SceneObject a = ui.box("A", {0.0f, 0.0f}, 200.0f);
    ui.scene.addComponent<Image>(a);
    SceneObject game = ui.scene.createObject("Game");
    PointerRecorder& rec = ui.recorder(game);
    // The list of click bindings belongs to this component, so the first binding destroys the
    // owner of the list that is being run.
    Button& button = ui.scene.addComponent<Button>(a);
    // The click's first binding destroys the button; the second one still runs.
    button.onClick = {Binding{a, "Button", "Destroy", [&ui](Component& c) { ui.scene.destroy(c.object()); }},
                      test::countBinding(game)};
    ui.frame();
    const glm::vec2 p = UiTestScene::at({0.0f, 0.0f});
    // Two taps in one frame: if the second still reached the destroyed button, the count would be
    // 2.
    ui.frame({UiTestScene::down(p), UiTestScene::up(p), UiTestScene::down(p), UiTestScene::up(p)});
    // The handle outlives its object and can still be asked whether it is alive.
    EXPECT_FALSE(a.alive());
    EXPECT_EQ(rec.clicks, 1); // the rest of the click's bindings still ran, and the second tap hit nothing
    EXPECT_FALSE(ui.scene.system<UiSystem>().hitTest(p));
}
} // namespace
} // namespace deepshaft
