/*
 * Sets slider values inside, outside and at odd ends of the range and checks the stored value, its
 * fraction of the range and the width of the fill. The fill is an ordinary child widget that the
 * slider resizes, so the test measures its screen rectangle against the bar's.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/UiTestScene.h"
#include "platform/ui/Widget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace deepshaft
{
namespace
{
using test::UiTestScene;

TEST(Slider, ValueIsClampedAndTheFillFollows)
{
    UiTestScene ui;
    SceneObject bar =
        ui.widget("HealthBar", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {600.0f, 40.0f}});
    // Anchored to all four sides of the bar with no extra size, so a full fill covers exactly the
    // 600 by 40 bar.
    SceneObject fillObject =
        ui.widget("Fill", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, bar);
    Slider& slider = ui.scene.addComponent<Slider>(bar);
    slider.fill.set(fillObject.component<Widget>());
    Widget& fill = *fillObject.component<Widget>();
    const UiRect barRect = bar.component<Widget>()->screenRect();

    struct Case
    {
        float set;
        float value;
        float fraction;
    };
    // The order matters at the end: the last case leaves 30, which the NaN check below expects to
    // find unchanged.
    const Case cases[] = {{75.0f, 75.0f, 0.75f}, {150.0f, 100.0f, 1.0f}, {-5.0f, 0.0f, 0.0f}, {30.0f, 30.0f, 0.3f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.set);
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.value);
        EXPECT_FLOAT_EQ(slider.normalizedValue(), c.fraction);
        const UiRect fillRect = fill.screenRect();
        EXPECT_NEAR(fillRect.min.x, barRect.min.x, 1e-3f);
        EXPECT_NEAR(fillRect.max.x, barRect.min.x + 600.0f * c.fraction, 1e-3f);
        EXPECT_NEAR(fillRect.size().y, 40.0f, 1e-3f);
    }
    // Not a number: the bar stays where it was.
    slider.setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider.value(), 30.0f);
}

TEST(Slider, OtherRangeAndEqualEnds)
{
    UiTestScene ui;
    SceneObject bar = ui.box("Bar", {0.0f, 0.0f}, 100.0f);
    Slider& slider = ui.scene.addComponent<Slider>(bar);
    slider.minValue = -1.0f;
    slider.maxValue = 1.0f;
    slider.setValue(0.5f);
    // 0.5 lies 1.5 above the minimum in a range 2 wide, hence 0.75.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
    // With equal ends the range is zero wide, so a plain division would give no usable fraction;
    // the result is defined as 0.
    slider.minValue = slider.maxValue = 1.0f;
    slider.setValue(3.0f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);
}
} // namespace
} // namespace deepshaft
