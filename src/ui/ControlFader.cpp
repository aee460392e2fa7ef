#include "ui/ControlFader.h"

#include "platform/ui/Image.h"

namespace deepshaft
{
namespace
{
constexpr float kFaintAlpha = 0.2f;
} // namespace

void ControlFader::toggleHandleTransparent()
{
    setAlpha(kFaintAlpha);
}

void ControlFader::toggleHandleNormal()
{
    setAlpha(normalAlpha_);
}

void ControlFader::onStart()
{
    handleImage.set(object().component<Image>());
    frame.set(object().child(frameChild_).component<Image>());
}

void ControlFader::setAlpha(float alpha)
{
    // Only the alpha changes; each image keeps its own red, green and blue. Handle first, then frame.
    if (Image* image = handleImage.get())
        image->color.a = alpha;
    if (Image* image = frame.get())
        image->color.a = alpha;
}
} // namespace deepshaft
