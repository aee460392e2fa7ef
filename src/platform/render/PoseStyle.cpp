/*
 * Registers the size of each pose movement and the fall direction as fields; the fall is given as
 * "back", "face" or "side".
 */
#include "platform/render/PoseStyle.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void PoseStyle::describe(ComponentSchema<PoseStyle>& schema)
{
    schema.field("bob", &PoseStyle::bob)
        .field("lean", &PoseStyle::lean)
        .field("sway", &PoseStyle::sway)
        .field("jumpLift", &PoseStyle::jumpLift)
        .field("jumpTuck", &PoseStyle::jumpTuck)
        .field("jumpSpin", &PoseStyle::jumpSpin)
        .field("fall", &PoseStyle::fall);
}
} // namespace deepshaft
