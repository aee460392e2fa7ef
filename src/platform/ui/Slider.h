// A bar showing a value between a minimum and a maximum (the health meter): its fill widget spans
// the part of the bar up to the value.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace deepshaft
{
template <class T> class ComponentSchema;
class Widget;

class Slider final : public Component
{
  public:
    float minValue = 0.0f;   // value at the empty end
    float maxValue = 100.0f; // value at the full end
    Ref<Widget> fill;        // widget stretched from the left end to the value; none: nothing drawn

    static void describe(ComponentSchema<Slider>& schema);
    DS_COMPONENT_NAME(Slider)
    // Clamps the value given by scene data and lays out the fill.
    void onAttach() override;

    float value() const { return value_; }
    // Sets the value, clamped to [minValue, maxValue], and lays out the fill.
    void setValue(float value);
    // Where the value lies between the ends, 0..1 (0 when the ends meet).
    float normalizedValue() const;

  private:
    float value_ = 0.0f;
};
} // namespace deepshaft
