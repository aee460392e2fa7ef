/*
 * Reads the frame time from the scene's clock at each call.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Scene.h"

namespace deepshaft
{
float Behaviour::frameTime() const
{
    return scene().time().deltaTime();
}
} // namespace deepshaft
