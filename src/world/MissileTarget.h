// The homing fireball: turns and flies toward the player's aim point each frame, explodes once on its
// first contact (trails left to fade, an explosion effect, a sound and a camera shake when it was on
// screen) and then removes itself. A cap keeps more than two fireballs from flying while the registered
// one lives, and a kill by a hazard makes every fireball vanish without exploding.
#pragma once
#include "platform/audio/SoundClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Registered.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TimedRoutine.h"

#include <glm/glm.hpp>

#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;
class AudioSource;
class ShakeableTransform;

class MissileTarget final : public Behaviour
{
  public:
    static void describe(ComponentSchema<MissileTarget>& schema);
    DS_COMPONENT_NAME(MissileTarget)

    // The registered fireball; counts as none once its object is destroyed. Used only for the cap.
    static Registered<MissileTarget> instance;

    glm::vec3 TargetObject{0.0f};        // world aim point, copied from the player each frame
    float rotSpeed = 5.0f;               // turn rate of the facing, radians per second of game time
    float speed = 10.0f;                 // flight speed, units per second of game time
    float moveSpeed = 0.0f;              // distance flown this frame, units
    SceneObject hitPrefab;               // explosion template placed at the contact; may be none
    SoundClip hitSFX;                    // explosion sound; none means no sound and no shake
    std::vector<SceneObject> trails;     // trail children left behind to fade at the explosion
    Ref<AudioSource> audioSource;        // the player's audio source, found before the first frame
    Ref<ShakeableTransform> shakeCamera; // the camera marker's shake, found before the first frame
    bool collided = false;               // exploded already: later contacts are ignored
    bool fireballOnScreen = false;       // the renderer was seen by a camera at the end of the last frame step

    // Registration and the cap on live fireballs.
    void onCreate() override;
    // Finds the player's audio source and camera shake.
    void onStart() override;
    // Homing: turn toward the aim, fly straight at it, vanish after a hazard kill, note visibility.
    void onFrame() override;
    // The explosion, once, on the first contact with anything but another fireball.
    void onCollision(const Collision& collision) override;

    // Removes the fireball after waitTime seconds of game time (0: in the next frame).
    TimedRoutine DestroyParticle(float waitTime);

  private:
    void leaveTrailsBehind();
    void placeExplosion(const Collision& collision);
};
} // namespace deepshaft
