/*
 * Keeps a value between two ends and stretches the fill widget to match by moving its anchors.
 * Attaching passes the stored value through setValue, so loaded and later values share one clamp
 * and layout.
 */
#include "platform/ui/Slider.h"

#include "platform/core/ComponentSchema.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
void Slider::describe(ComponentSchema<Slider>& schema)
{
    schema.field("minValue", &Slider::minValue);
    schema.field("maxValue", &Slider::maxValue);
    schema.field("value", &Slider::value_);
    schema.field("fill", &Slider::fill);
}

void Slider::onAttach()
{
    setValue(value_);
}

void Slider::setValue(float value)
{
    // A value that is not a number keeps the bar where it was rather than emptying it.
    if (std::isnan(value))
        value = value_;
    // std::clamp needs low <= high, so reversed ends are sorted here. normalizedValue keeps their
    // direction: from 100 to 0, a value of 25 fills 0.75.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value_ = std::clamp(value, low, high);
    if (Widget* bar = fill.get())
    {
        bar->anchorMin = {0.0f, 0.0f};
        bar->anchorMax = {normalizedValue(), 1.0f};
    }
}

float Slider::normalizedValue() const
{
    const float span = maxValue - minValue;
    if (std::abs(span) < 1e-12f)
        return 0.0f;
    return std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}
} // namespace deepshaft
