// A surface look: a name and a colour. Renderers hold arrays of them, one per material slot.
#pragma once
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
} // namespace deepshaft
