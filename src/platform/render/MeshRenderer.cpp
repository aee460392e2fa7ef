/*
 * Registers the renderer with the scene's render state while attached, and answers visibility from
 * transforms and camera frustums without drawing anything. The test uses a bounding sphere, so it
 * can say yes for an object just outside the view.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderState.h"

namespace deepshaft
{
void MeshRenderer::describe(ComponentSchema<MeshRenderer>& schema)
{
    schema.field("mesh", &MeshRenderer::mesh)
        .field("materials", &MeshRenderer::materials)
        .field("pattern", &MeshRenderer::pattern)
        .field("rimLit", &MeshRenderer::rimLit);
}

void MeshRenderer::setColor(glm::vec4 color)
{
    // front() on an empty vector is undefined, so a first slot is made before the colour is
    // written.
    if (materials.empty())
        materials.push_back(Material{});
    materials.front().color = color;
}

void MeshRenderer::onAttach()
{
    scene().system<SceneRenderState>().addRenderer(this);
}

void MeshRenderer::onDetach()
{
    scene().system<SceneRenderState>().removeRenderer(this);
}

bool MeshRenderer::visibleToAnyCamera() const
{
    SceneObject self = object();
    if (!self.activeInHierarchy() || !enabled())
        return false;
    // Bounds: a sphere around the unit mesh scaled by the object.
    const glm::vec3 scale = self.transform().worldScale();
    // The largest axis covers the mesh in any rotation, and abs keeps mirrored scales positive:
    // (1, -4, 2) gives 0.87 * 4 = 3.48.
    const float radius = 0.87f * std::max(std::abs(scale.x), std::max(std::abs(scale.y), std::abs(scale.z)));
    const glm::vec3 center = self.transform().worldPosition();
    const glm::vec2 screen = scene().input().screenSize;
    // A screen height of 0 would divide by zero, so 16:9 stands in.
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 16.0f / 9.0f;
    for (const Camera* camera : scene().system<SceneRenderState>().cameras())
        if (camera->enabled() && camera->object().activeInHierarchy() && camera->sees(center, radius, aspect))
            return true;
    return false;
}
} // namespace deepshaft
