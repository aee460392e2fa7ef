#include "platform/ui/Image.h"

#include "platform/core/Scene.h"
#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
namespace
{
bool shapeKind(const std::string& shape, UiDrawKind& kind)
{
    if (shape == "rect")
        kind = UiDrawKind::Rect;
    else if (shape == "rounded")
        kind = UiDrawKind::Rounded;
    else if (shape == "circle")
        kind = UiDrawKind::Circle;
    else if (shape == "ring")
        kind = UiDrawKind::Ring;
    else
        return false;
    return true;
}
} // namespace

void Image::describe(ComponentSchema<Image>& schema)
{
    schema.field("color", &Image::color);
    schema.field("shape", &Image::shape);
}

void Image::onAttach()
{
    UiDrawKind kind = UiDrawKind::Rect;
    if (!shapeKind(shape, kind))
        scene().log().error("ui: image on '" + object().name() + "' has unknown shape '" + shape +
                            "'; drawn as a rectangle");
}

UiDrawKind Image::drawKind() const
{
    UiDrawKind kind = UiDrawKind::Rect;
    shapeKind(shape, kind);
    return kind;
}
} // namespace deepshaft
