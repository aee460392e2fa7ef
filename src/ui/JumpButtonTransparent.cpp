#include "ui/JumpButtonTransparent.h"

#include "platform/scene/ComponentSchema.h"
#include "platform/ui/Image.h"

namespace deepshaft
{
namespace
{
constexpr int kFrameChild = 0;
constexpr float kFaintAlpha = 0.2f;
constexpr float kNormalAlpha = 1.0f;
} // namespace

void JumpButtonTransparent::describe(ComponentSchema<JumpButtonTransparent>& schema)
{
    schema.operation("toggleHandleTransparent", &JumpButtonTransparent::toggleHandleTransparent)
        .operation("toggleHandleNormal", &JumpButtonTransparent::toggleHandleNormal);
}

void JumpButtonTransparent::toggleHandleTransparent()
{
    setAlpha(kFaintAlpha);
}

void JumpButtonTransparent::toggleHandleNormal()
{
    setAlpha(kNormalAlpha);
}

void JumpButtonTransparent::onStart()
{
    handleImage.set(object().component<Image>());
    frame.set(object().child(kFrameChild).component<Image>());
}

void JumpButtonTransparent::setAlpha(float alpha)
{
    // A touch in the very first frame comes before the start-up: find the images then.
    if (!started)
        onStart();
    // Only the alpha changes; each image keeps its own red, green and blue. Button first, then frame.
    if (Image* image = handleImage.get())
        image->color.a = alpha;
    if (Image* image = frame.get())
        image->color.a = alpha;
}
} // namespace deepshaft
