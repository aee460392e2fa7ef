// Fader of the on-screen joystick: the handle and its frame go faint when the control's events say
// so and come back to a soft 0.7 opacity, keeping their own colours.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace deepshaft
{
template <class T> class ComponentSchema;
class Image;

class HandleTransparent final : public Behaviour
{
public:
    static void describe(ComponentSchema<HandleTransparent>& schema);
    const char* typeName() const override { return "HandleTransparent"; }

    Ref<Image> handleImage; // the image on this object: the control itself
    Ref<Image> frame;       // the image on the second child: the control's frame

    // Both images to alpha 0.2.
    void toggleHandleTransparent();
    // Both images back to alpha 0.7.
    void toggleHandleNormal();

    // Finds the two images.
    void onStart() override;

private:
    void setAlpha(float alpha);
};
} // namespace deepshaft
