// The fader of an on-screen control: the control's image and its frame (the image on one child) go
// faint when the control's events say so and come back to the control's normal opacity, each keeping
// its own colour.
//
// Scenes of earlier builds name two fixed faders, which load as this component with their own
// defaults: "HandleTransparent" (the joystick: frame on the second child, normal opacity 0.7) and
// "JumpButtonTransparent" (the jump button: frame on the first child, fully opaque).
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace deepshaft
{
template <class T> class ComponentSchema;
class ComponentRegistry;
class Image;

class ControlFader final : public Behaviour
{
  public:
    ControlFader() = default;
    ControlFader(int frame, float normal) : frameChild(frame), normalAlpha(normal) {}
    static void describe(ComponentSchema<ControlFader>& schema);
    DS_COMPONENT_NAME(ControlFader)

    // Registers the component and the two earlier fader names.
    static void registerWithNames(ComponentRegistry& registry);

    Ref<Image> handleImage; // the image on this object: the control itself
    Ref<Image> frame;       // the image on one child: the control's frame

    int frameChild = 0;       // which child holds the frame; none when it has no such child
    float normalAlpha = 1.0f; // opacity of the normal state

    // Both images to alpha 0.2.
    void toggleHandleTransparent();
    // Both images back to the control's normal alpha.
    void toggleHandleNormal();

    // Finds the two images.
    void onStart() override;

  private:
    void setAlpha(float alpha);
};
} // namespace deepshaft
