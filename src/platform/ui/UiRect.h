// An axis-aligned user-interface rectangle, origin at the lower left, y up.
#pragma once
#include <glm/glm.hpp>

namespace deepshaft
{
struct UiRect
{
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so a tap on a control's border still reaches it.
    bool contains(glm::vec2 point) const
    {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};
} // namespace deepshaft
