/*
 * Joins the scene's render state on attach and leaves it on detach, passing its own pointer both
 * times, so each add needs its matching remove. Colour and width are bound as scene fields.
 */
#include "platform/render/OutlineHighlight.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/render/SceneRenderState.h"

namespace deepshaft
{
void OutlineHighlight::describe(ComponentSchema<OutlineHighlight>& schema)
{
    schema.field("color", &OutlineHighlight::color).field("width", &OutlineHighlight::width);
}

void OutlineHighlight::onAttach()
{
    scene().system<SceneRenderState>().addHighlight(this);
}

void OutlineHighlight::onDetach()
{
    scene().system<SceneRenderState>().removeHighlight(this);
}
} // namespace deepshaft
