/*
 * Fades a control by writing one alpha to two images, its own and that of one child. Both are
 * looked up once, in onStart, and the two toggle operations, exposed by name in the schema, go
 * through setAlpha, which skips an image that isn't there.
 */
#include "ui/ControlFader.h"

#include "platform/core/ComponentSchema.h"
#include "platform/ui/Image.h"

namespace deepshaft
{
namespace
{
constexpr float kFaintAlpha = 0.2f;
} // namespace

void ControlFader::describe(ComponentSchema<ControlFader>& schema)
{
    schema.field("frameChild", &ControlFader::frameChild)
        .field("normalAlpha", &ControlFader::normalAlpha)
        .operation("toggleHandleTransparent", &ControlFader::toggleHandleTransparent)
        .operation("toggleHandleNormal", &ControlFader::toggleHandleNormal);
}

void ControlFader::registerWithNames(ComponentRegistry& registry)
{
    registry.add<ControlFader>();
    // Child indices count from 0, so 1 is the second child and the 0 below is the first.
    registry.addAlias<ControlFader>("HandleTransparent", [] { return std::make_unique<ControlFader>(1, 0.7f); });
    registry.addAlias<ControlFader>("JumpButtonTransparent", [] { return std::make_unique<ControlFader>(0, 1.0f); });
}

void ControlFader::toggleHandleTransparent()
{
    setAlpha(kFaintAlpha);
}

void ControlFader::toggleHandleNormal()
{
    setAlpha(normalAlpha);
}

void ControlFader::onStart()
{
    handleImage.set(object().component<Image>());
    // frameChild is read only here, so changing it after the start doesn't move the fade to
    // another child.
    frame.set(object().child(frameChild).component<Image>());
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
