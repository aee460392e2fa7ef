#include "platform/runtime/PlatformComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneRenderState.h"
#include "platform/core/ComponentSchema.h"
#include "platform/ui/UiComponents.h"

namespace deepshaft
{
void registerPlatformComponents(ComponentRegistry& registry)
{
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Camera>("Camera");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<OutlineHighlight>("OutlineHighlight");
    registry.add<Animator>("Animator");
    registry.add<AudioSource>("AudioSource");
    registry.add<Collider>("Collider");
    registry.add<CharacterMover>("CharacterMover");
    registry.add<RigidBody>("RigidBody");
    registry.addSettings<SceneRenderState>("render", "render setting");
    registerUiComponents(registry);
}
} // namespace deepshaft
