#include "ui/HandleTransparent.h"

#include "platform/scene/ComponentSchema.h"
#include "platform/ui/Image.h"

namespace deepshaft
{
namespace
{
constexpr int kFrameChild = 1;
constexpr float kFaintAlpha = 0.2f;
constexpr float kNormalAlpha = 0.7f;
} // namespace

void HandleTransparent::describe(ComponentSchema<HandleTransparent>& schema)
{
    schema.operation("toggleHandleTransparent", &HandleTransparent::toggleHandleTransparent)
        .operation("toggleHandleNormal", &HandleTransparent::toggleHandleNormal);
}

void HandleTransparent::toggleHandleTransparent()
{
    setAlpha(kFaintAlpha);
}

void HandleTransparent::toggleHandleNormal()
{
    setAlpha(kNormalAlpha);
}

void HandleTransparent::onStart()
{
    handleImage.set(object().component<Image>());
    frame.set(object().child(kFrameChild).component<Image>());
}

void HandleTransparent::setAlpha(float alpha)
{
    // A touch in the very first frame comes before the start-up: find the images then.
    if (!started)
        onStart();
    // Only the alpha changes; each image keeps its own red, green and blue. Handle first, then frame.
    if (Image* image = handleImage.get())
        image->color.a = alpha;
    if (Image* image = frame.get())
        image->color.a = alpha;
}
} // namespace deepshaft
