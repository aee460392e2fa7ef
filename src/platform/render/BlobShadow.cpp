/*
 * Hands the scene's render state a pointer to this component on attach and withdraws it on detach,
 * so the two calls must stay paired. The schema binds the tuning values by name.
 */
#include "platform/render/BlobShadow.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/render/SceneRenderState.h"

namespace deepshaft
{
void BlobShadow::describe(ComponentSchema<BlobShadow>& schema)
{
    schema.field("radius", &BlobShadow::radius)
        .field("strength", &BlobShadow::strength)
        .field("reach", &BlobShadow::reach)
        .field("rayStart", &BlobShadow::rayStart)
        .field("surfaceLayer", &BlobShadow::surfaceLayer);
}

void BlobShadow::onAttach()
{
    scene().system<SceneRenderState>().addBlobShadow(this);
}

void BlobShadow::onDetach()
{
    scene().system<SceneRenderState>().removeBlobShadow(this);
}
} // namespace deepshaft
