#include "platform/runtime/PlatformSystems.h"

#include "platform/ads/InterstitialAdService.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Scene.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SceneRenderState.h"
#include "platform/ui/UiSystem.h"

#include <memory>

namespace deepshaft
{
void installPlatformSystems(Scene& scene, const PlatformServices& services)
{
    // Systems first: components attach to them as soon as a scene loads.
    scene.addSystem(std::make_unique<PhysicsSystem>());
    scene.addSystem(std::make_unique<SceneRenderState>());
    scene.addSystem(std::make_unique<UiSystem>(scene));

    // Services the scene reaches but does not own.
    if (services.audio != nullptr)
        scene.provide<AudioOutput>(*services.audio);
    if (services.ads != nullptr)
        scene.provide<InterstitialAdService>(*services.ads);
    if (services.dataFolder != nullptr)
        scene.provide<const DataFolder>(*services.dataFolder);
}
} // namespace deepshaft
