// Draws a procedural mesh (box, sphere, capsule, cylinder, plane) scaled by its object, with one material
// per slot. The game reads and writes the material array (pad looks) and the first material's colour.
#pragma once
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/RenderFrame.h"

#include <cstddef>
#include <string>
#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;

class MeshRenderer final : public Component
{
  public:
    static void describe(ComponentSchema<MeshRenderer>& schema);
    DS_COMPONENT_NAME(MeshRenderer)

    MeshKind mesh = MeshKind::Box; // "box", "sphere", "capsule", "cylinder" or "plane" in scene data
    std::vector<Material> materials{Material{}};
    SurfacePattern pattern = SurfacePattern::Plain; // "plain", "stripes", "noise", "hazard" or "glow"
    bool rimLit = false;                            // takes the scene's rim light (characters)

    // A copy of the material array; give it back with setMaterials.
    std::vector<Material> materialArray() const { return materials; }
    void setMaterials(std::vector<Material> array) { materials = std::move(array); }
    glm::vec4 color() const { return materials.empty() ? glm::vec4(1.0f) : materials.front().color; }
    void setColor(glm::vec4 color);

    // Whether any camera of the scene sees the object's bounds now (computed from poses, so it works headless).
    bool visibleToAnyCamera() const;

    // Engine use: joins and leaves the scene's render state, which keeps its place in the list of renderers.
    void onAttach() override;
    void onDetach() override;
    std::size_t renderSlot = 0;
};
} // namespace deepshaft
