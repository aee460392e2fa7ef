// The full-screen house advert: it covers the game, takes the presses while it shows, and goes on
// the next tap or key.
#include "app/HouseAdvertOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace deepshaft
{
namespace
{
PointerInput pointer(PointerPhase phase, int id)
{
    return {phase, id, {100.0f, 100.0f}};
}

bool hasText(const RenderFrame& frame, const std::string& words)
{
    return std::any_of(frame.ui.begin(), frame.ui.end(),
                       [&](const UiItem& i)
                       { return i.kind == UiItemKind::Text && i.text.find(words) != std::string::npos; });
}

TEST(HouseAdvertOverlay, DrawsNothingUntilAnAdvertIsPresented)
{
    HouseAdvertOverlay advert;
    RenderFrame frame;
    advert.addTo(frame);
    EXPECT_TRUE(frame.ui.empty());
    std::vector<PointerInput> pointers{pointer(PointerPhase::Down, -1), pointer(PointerPhase::Up, -1)};
    advert.filter(pointers);
    EXPECT_EQ(pointers.size(), 2u); // the game gets its taps
}

TEST(HouseAdvertOverlay, CoversTheWholeScreenWithTheAdvertAndACloseHint)
{
    HouseAdvertOverlay advert;
    advert.present("house-interstitial");
    ASSERT_TRUE(advert.shown());
    EXPECT_EQ(advert.adUnitId(), "house-interstitial");
    RenderFrame frame;
    frame.width = 1600;
    frame.height = 900;
    frame.ui.push_back(UiItem{}); // the game's interface stays underneath
    advert.addTo(frame);
    ASSERT_GT(frame.ui.size(), 2u);
    const UiItem& backdrop = frame.ui[1];
    EXPECT_EQ(backdrop.min, glm::vec2(0.0f));
    EXPECT_EQ(backdrop.max, glm::vec2(1600.0f, 900.0f));
    EXPECT_EQ(backdrop.color.a, 1.0f);
    EXPECT_TRUE(hasText(frame, "Deepshaft"));
    EXPECT_TRUE(hasText(frame, "Tap anywhere to close"));
}

TEST(HouseAdvertOverlay, NextTapClosesItAndNeverReachesTheGame)
{
    HouseAdvertOverlay advert;
    advert.present("house-interstitial");

    // The press and its moves stay with the advert; the release closes it.
    std::vector<PointerInput> pointers{pointer(PointerPhase::Down, 0), pointer(PointerPhase::Move, 0)};
    advert.filter(pointers);
    EXPECT_TRUE(pointers.empty());
    EXPECT_TRUE(advert.shown());
    pointers = {pointer(PointerPhase::Up, 0), pointer(PointerPhase::Move, -1)};
    advert.filter(pointers);
    EXPECT_FALSE(advert.shown());
    ASSERT_EQ(pointers.size(), 1u); // the mouse moving about is not a tap: it still reaches the game
    EXPECT_EQ(pointers[0].pointerId, -1);

    // A tap in one frame closes it too.
    advert.present("house-interstitial");
    pointers = {pointer(PointerPhase::Down, -1), pointer(PointerPhase::Up, -1)};
    advert.filter(pointers);
    EXPECT_TRUE(pointers.empty());
    EXPECT_FALSE(advert.shown());
}

TEST(HouseAdvertOverlay, AFingerDownBeforeTheAdvertIsReleasedInTheGame)
{
    HouseAdvertOverlay advert;
    advert.present("house-interstitial");
    // Finger 1 was down on the joystick before; its release must reach the game, and does not close the advert.
    std::vector<PointerInput> pointers{pointer(PointerPhase::Move, 1), pointer(PointerPhase::Up, 1)};
    advert.filter(pointers);
    EXPECT_EQ(pointers.size(), 2u);
    EXPECT_TRUE(advert.shown());
    // A press after it closed reaches the game again.
    EXPECT_TRUE(advert.keyPressed());
    EXPECT_FALSE(advert.shown());
    EXPECT_FALSE(advert.keyPressed()); // nothing to close: the key is the game's
    pointers = {pointer(PointerPhase::Down, 2)};
    advert.filter(pointers);
    EXPECT_EQ(pointers.size(), 1u);
}
} // namespace
} // namespace deepshaft
