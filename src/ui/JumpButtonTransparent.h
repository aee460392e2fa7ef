// Fader of the jump button: the button and its frame go faint when the control's events say so and
// come back fully opaque, keeping their own colours.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace deepshaft
{
template <class T> class ComponentSchema;
class Image;

class JumpButtonTransparent final : public Behaviour
{
public:
    static void describe(ComponentSchema<JumpButtonTransparent>& schema);
    const char* typeName() const override { return "JumpButtonTransparent"; }

    Ref<Image> handleImage; // the image on this object: the button itself
    Ref<Image> frame;       // the image on the first child: the button's frame

    // Both images to alpha 0.2.
    void toggleHandleTransparent();
    // Both images back to alpha 1.
    void toggleHandleNormal();

    // Finds the two images.
    void onStart() override;

private:
    void setAlpha(float alpha);
};
} // namespace deepshaft
