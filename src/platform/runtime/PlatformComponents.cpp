/*
 * Passes the platform's component classes to a registry, each as a template argument and without a
 * name at the call, and the scene's render settings through a separate call that takes two
 * strings. No state is kept here: everything lands in the registry the caller supplies. A further
 * class needs both its header above and its own line in the function.
 */
#include "platform/runtime/PlatformComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentSchema.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/CharacterPose.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PoseStyle.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Portrait.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace deepshaft
{
void registerPlatformComponents(ComponentRegistry& registry)
{
    registry.add<MeshRenderer>();
    registry.add<Camera>();
    registry.add<ParticleSystem>();
    registry.add<OutlineHighlight>();
    registry.add<BlobShadow>();
    registry.add<Animator>();
    registry.add<CharacterPose>();
    registry.add<PoseStyle>();
    registry.add<AudioSource>();
    registry.add<Collider>();
    registry.add<CharacterMover>();
    registry.add<RigidBody>();
    // SceneRenderState is a system that installPlatformSystems adds to the scene, not a component
    // attached to an object, so it goes through addSettings instead of add.
    registry.addSettings<SceneRenderState>("render", "render setting");
    registry.add<Widget>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<LayoutElement>();
    registry.add<Button>();
    registry.add<Slider>();
    registry.add<Joystick>();
    registry.add<EventTrigger>();
    registry.add<Portrait>();
}
} // namespace deepshaft
