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

void Portrait::appendDrawItems(const UiRect& rect, float /*scale*/, std::vector<UiDrawItem>& items) const
{
    // A portrait of a model that is gone draws nothing.
    if (!model.alive())
        return;
    UiDrawItem item;
    item.kind = UiItemKind::Portrait;
    item.min = rect.min;
    item.max = rect.max;
    item.color = silhouette ? silhouetteColor : glm::vec4(1.0f);
    item.model = model;
    item.silhouette = silhouette;
    item.yaw = yaw;
    items.push_back(std::move(item));
}
} // namespace deepshaft
