// Shared by the faders of the on-screen controls: the control's image and its frame go faint when the
// control's events say so and come back to the control's normal opacity, each keeping its own colour.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace deepshaft
{
class Image;

class ControlFader : public Behaviour
{
  public:
    Ref<Image> handleImage; // the image on this object: the control itself
    Ref<Image> frame;       // the image on one child: the control's frame

    // Both images to alpha 0.2.
    void toggleHandleTransparent();
    // Both images back to the control's normal alpha.
    void toggleHandleNormal();

    // Finds the two images.
    void onStart() override;

  protected:
    ControlFader(int frameChild, float normalAlpha) : frameChild_(frameChild), normalAlpha_(normalAlpha) {}

  private:
    void setAlpha(float alpha);

    int frameChild_;    // which child holds the frame
    float normalAlpha_; // opacity of the normal state
};
} // namespace deepshaft
