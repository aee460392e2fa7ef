// A surface look: a name and a colour. Renderers hold arrays of them, one per material slot.
#pragma once
#include "platform/core/FieldTraits.h"

#include <glm/glm.hpp>

#include <string>

namespace deepshaft
{
struct Material
{
    std::string name;
    glm::vec4 color{1.0f};
    bool operator==(const Material& other) const = default;
};

// Scene data gives a material as {"name": ..., "color": [r, g, b, a]}.
template <> struct FieldTraits<Material>
{
    static constexpr FieldKind kind = FieldKind::Record;
    static const RecordInfo& record()
    {
        static const RecordInfo info = makeRecord<Material>(
            "material", "a material {\"name\": ..., \"color\": [r, g, b, a]}",
            [](RecordSchema<Material>& s) { s.field("name", &Material::name).field("color", &Material::color); });
        return info;
    }
};
} // namespace deepshaft
