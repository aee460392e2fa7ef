#include "world/RotateAroundCenter.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Transform.h"

namespace deepshaft
{
void RotateAroundCenter::describe(ComponentSchema<RotateAroundCenter>& schema)
{
    schema.field("target", &RotateAroundCenter::target)
        .field("speed", &RotateAroundCenter::speed)
        .field("rotationSpeed", &RotateAroundCenter::rotationSpeed);
}

void RotateAroundCenter::onPhysicsStep(float dt)
{
    Transform& t = object().transform();

    // 1. Orbit: the position moves along a circle round the centre and the facing turns with it.
    //    Without a centre there is nothing to circle, and the object only spins.
    if (target.alive())
        t.rotateAround(target.transform().worldPosition(), {0.0f, 1.0f, 0.0f}, speed * dt);

    // 2. Spin about the object's own up axis.
    t.rotateAboutOwnAxes({0.0f, rotationSpeed * dt, 0.0f});
}
} // namespace deepshaft
