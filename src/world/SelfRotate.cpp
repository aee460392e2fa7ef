/*
 * Offers one speed to the component schema and turns the object by speed times dt, whatever the
 * run's state.
 */
#include "world/SelfRotate.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Transform.h"

namespace deepshaft
{
void SelfRotate::describe(ComponentSchema<SelfRotate>& schema)
{
    schema.field("rotationSpeed", &SelfRotate::rotationSpeed);
}

void SelfRotate::onPhysicsStep(float dt)
{
    object().transform().rotateAboutOwnAxes({0.0f, 0.0f, rotationSpeed * dt});
}
} // namespace deepshaft
