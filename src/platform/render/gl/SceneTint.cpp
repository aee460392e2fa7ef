#include "platform/render/gl/SceneTint.h"

#include <algorithm>

namespace deepshaft
{
std::size_t foldFullScreenVeils(const std::vector<UiItem>& ui, glm::vec2 screenSize, SceneTint& tint)
{
    tint = SceneTint{};
    std::size_t folded = 0;
    for (const UiItem& item : ui)
    {
        const bool coversTheScreen =
            item.min.x <= 0.0f && item.min.y <= 0.0f && item.max.x >= screenSize.x && item.max.y >= screenSize.y;
        if (item.kind != UiItemKind::Rect || !coversTheScreen)
            break;
        // Blending: after = before x (1 - a) + colour x a, applied over the tint so far.
        const float a = std::clamp(item.color.a, 0.0f, 1.0f);
        tint.kept *= 1.0f - a;
        tint.added = tint.added * (1.0f - a) + glm::vec3(item.color) * a;
        ++folded;
    }
    return folded;
}
} // namespace deepshaft
