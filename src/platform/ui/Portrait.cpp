#include "platform/ui/Portrait.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void Portrait::describe(ComponentSchema<Portrait>& schema)
{
    schema.field("model", &Portrait::model)
        .field("silhouette", &Portrait::silhouette)
        .field("silhouetteColor", &Portrait::silhouetteColor)
        .field("yaw", &Portrait::yaw);
}

void Portrait::appendDrawItems(const UiPixelRect& rect, float /*scale*/, UiDrawOutput& out) const
{
    // A portrait of a model that is gone, or in a rectangle less than a pixel wide or high, draws nothing.
    const glm::vec2 size = rect.max - rect.min;
    if (!model.alive() || !(size.x >= 1.0f && size.y >= 1.0f))
        return;
    UiItem item = uiItem(UiItemKind::Portrait, rect.min, rect.max, silhouette ? silhouetteColor : glm::vec4(1.0f));
    item.fontSize = 0.0f; // no text
    out.portraits.push_back({out.items.size(), model, silhouette, yaw});
    out.items.push_back(std::move(item));
}
} // namespace deepshaft
