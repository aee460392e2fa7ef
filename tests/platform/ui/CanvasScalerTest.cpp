/*
 * Checks the scale between a 1920 by 1080 reference canvas and the real screen, and the
 * conversions built on it. The scale weighs the width and height ratios by the match value. Points
 * and rectangles are then scaled and flipped vertically, because canvas y grows upwards and screen
 * y downwards.
 */
#include "platform/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace deepshaft
{
namespace
{
struct ScaleCase
{
    const char* name;
    glm::vec2 screen;
    float match;
    float expectedScale;
};

// The expected scale is (width / 1920)^(1 - match) * (height / 1080)^match, with match held to
// 0..1. For 3840 by 540 at 0.5 that is sqrt(2) * sqrt(0.5) = 1; for 1920 by 540 it is sqrt(0.5).
const ScaleCase kScaleCases[] = {
    {"ReferenceScreen", {1920.0f, 1080.0f}, 0.5f, 1.0f},
    {"DoubleSizeAnyMatch", {3840.0f, 2160.0f}, 0.2f, 2.0f},
    {"HalfHeightFollowingWidth", {1920.0f, 540.0f}, 0.0f, 1.0f},
    {"HalfHeightFollowingHeight", {1920.0f, 540.0f}, 1.0f, 0.5f},
    {"HalfHeightBlendIsGeometricMean", {1920.0f, 540.0f}, 0.5f, 0.70710678f},
    {"WiderAndShorterCancelOut", {3840.0f, 540.0f}, 0.5f, 1.0f},
    {"PhoneLandscape", {2400.0f, 1080.0f}, 1.0f, 1.0f},
    {"MatchBeyondOneIsClamped", {1920.0f, 540.0f}, 3.0f, 0.5f},
};

class CanvasScale : public testing::TestWithParam<ScaleCase>
{
};

TEST_P(CanvasScale, ScaleBlendsWidthAndHeightOnALogScale)
{
    const ScaleCase& c = GetParam();
    CanvasScaler scaler;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.scaleFactor(c.screen), c.expectedScale, 1e-5f);
    const glm::vec2 canvas = scaler.canvasSize(c.screen);
    EXPECT_NEAR(canvas.x * c.expectedScale, c.screen.x, 1e-2f);
    EXPECT_NEAR(canvas.y * c.expectedScale, c.screen.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(CanvasScaler, CanvasScale, testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScaler, CanvasOriginIsLowerLeftAndScreenOriginTopLeft)
{
    CanvasScaler scaler;
    const glm::vec2 screen{960.0f, 540.0f}; // scale 0.5
    EXPECT_EQ(scaler.canvasToScreen({0.0f, 0.0f}, screen), glm::vec2(0.0f, 540.0f));
    EXPECT_EQ(scaler.canvasToScreen({1920.0f, 1080.0f}, screen), glm::vec2(960.0f, 0.0f));
    // x is 200 * 0.5 = 100, and y is measured from the bottom: 540 - 100 * 0.5 = 490.
    EXPECT_EQ(scaler.canvasToScreen({200.0f, 100.0f}, screen), glm::vec2(100.0f, 490.0f));
    // A pointer in screen pixels comes back to the canvas point it was made from.
    const glm::vec2 p = scaler.screenToCanvas(scaler.canvasToScreen({123.0f, 456.0f}, screen), screen);
    EXPECT_NEAR(p.x, 123.0f, 1e-3f);
    EXPECT_NEAR(p.y, 456.0f, 1e-3f);
}

TEST(CanvasScaler, RectangleMinIsTheTopLeftCorner)
{
    CanvasScaler scaler;
    const CanvasRect r = scaler.canvasRectToScreen({{100.0f, 50.0f}, {300.0f, 150.0f}}, {1920.0f, 1080.0f});
    // The flip swaps the vertical edges: the canvas top at 150 becomes 1080 - 150 = 930, the new
    // minimum, and the bottom at 50 becomes 1030.
    EXPECT_EQ(r.min, glm::vec2(100.0f, 930.0f));
    EXPECT_EQ(r.max, glm::vec2(300.0f, 1030.0f));
}

TEST(CanvasScaler, MinimisedWindowKeepsTheScaleFinite)
{
    CanvasScaler scaler;
    // Both ratios are zero here. A scale of zero would turn the division in the pointer conversion
    // into infinity or NaN.
    const float scale = scaler.scaleFactor({0.0f, 0.0f});
    EXPECT_TRUE(std::isfinite(scale));
    EXPECT_GT(scale, 0.0f);
    EXPECT_TRUE(std::isfinite(scaler.screenToCanvas({10.0f, 10.0f}, {0.0f, 0.0f}).x));
}
} // namespace
} // namespace deepshaft
