// What the renderer reads of the scene: the fog, the light and the look, and the live parts that draw or
// shape the picture, each registered as it joins the scene (cameras, mesh renderers, outline highlights,
// animators, particle systems and blob shadows). Particles and character poses move on once per frame.
#pragma once
#include "platform/core/SceneSystem.h"

#include <glm/glm.hpp>

#include <vector>

namespace deepshaft
{
class Animator;
class BlobShadow;
class Camera;
class MeshRenderer;
class OutlineHighlight;
class ParticleSystem;
template <class T> class SettingsSchema;

struct FogSettings
{
    bool enabled = true;
    glm::vec4 color{0.5f, 0.5f, 0.55f, 1.0f};
    float start = 40.0f; // world units from the camera
    float end = 320.0f;
};

class SceneRenderState final : public SceneSystem
{
  public:
    FogSettings fog;
    glm::vec3 lightDirection{-0.4f, -1.0f, 0.3f}; // direction the light travels
    glm::vec3 lightColor{1.0f, 0.96f, 0.9f};
    glm::vec3 ambient{0.35f, 0.36f, 0.42f};
    // The finished look; all off by default, so a scene that sets none of them is drawn plainly.
    bool hemisphere = false;
    glm::vec3 skyAmbient{0.45f, 0.48f, 0.55f};
    glm::vec3 groundAmbient{0.22f, 0.2f, 0.2f};
    float rimLight = 0.0f;
    glm::vec3 rimColor{0.75f, 0.85f, 1.0f};
    bool surfaceDetail = false;
    bool shadows = false;
    float shadowDistance = 40.0f; // world units around the camera's view that receive shadows

    // The scene data block "render": fogColor, fogStart, fogEnd, fogEnabled, ambient, lightColor, lightDirection,
    // and the look: hemisphere, skyAmbient, groundAmbient, rimLight, rimColor, surfaceDetail, shadows,
    // shadowDistance.
    static void describe(SettingsSchema<SceneRenderState>& schema);

    // The camera the player sees through: the first live camera tagged "MainCamera", else the first camera.
    Camera* mainCamera() const;
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    // Every live mesh renderer, shown or not, in no particular order.
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<OutlineHighlight*>& highlights() const { return highlights_; }
    const std::vector<Animator*>& animators() const { return animators_; }
    const std::vector<BlobShadow*>& blobShadows() const { return blobShadows_; }

    // Advances every particle system and character pose by a frame of game time.
    void advanceEffects(float dt);

    // Component use.
    void addCamera(Camera* camera);
    void removeCamera(Camera* camera);
    void addParticles(ParticleSystem* system);
    void removeParticles(ParticleSystem* system);
    void addRenderer(MeshRenderer* renderer);
    void removeRenderer(MeshRenderer* renderer);
    void addHighlight(OutlineHighlight* highlight);
    void removeHighlight(OutlineHighlight* highlight);
    void addAnimator(Animator* animator);
    void removeAnimator(Animator* animator);
    void addBlobShadow(BlobShadow* blob);
    void removeBlobShadow(BlobShadow* blob);

  private:
    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particles_;
    std::vector<MeshRenderer*> renderers_; // each knows its place (renderSlot): a scene of thousands leaves at once
    std::vector<OutlineHighlight*> highlights_;
    std::vector<Animator*> animators_;
    std::vector<BlobShadow*> blobShadows_;
};
} // namespace deepshaft
