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
} // namespace deepshaft
