// A CPU particle effect (fireball trail, explosion, blood, movement trail): emits from its object while
// emitting, each particle lives up to the start lifetime, and the renderer draws the live particles.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Random.h"

#include <glm/glm.hpp>

#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;

class ParticleSystem final : public Component
{
  public:
    static void describe(ComponentSchema<ParticleSystem>& schema);
    DS_COMPONENT_NAME(ParticleSystem)
    void onAttach() override;
    void onDetach() override;

    float duration = 1.0f;      // main duration of one cycle, seconds
    float startLifetime = 1.0f; // maximum lifetime of a particle, seconds
    float startSpeed = 2.0f;    // world units per second
    float startSize = 0.3f;     // world units
    float emissionRate = 30.0f; // particles per second while emitting
    int burst = 0;              // particles emitted at once when the system starts
    bool looping = true;        // emits again after each duration; otherwise stops after one
    float gravity = 0.0f;       // world units per second squared, along -y
    glm::vec4 color{1.0f, 0.6f, 0.2f, 1.0f};

    struct Particle
    {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
    };

    // Starts over: a fresh cycle with its burst, as when the system first starts. Particles out live on.
    void restart()
    {
        emitting_ = true;
        burstDone_ = false;
        cycleTime_ = 0.0f;
        emitDebt_ = 0.0f;
    }
    // Stops emitting; particles already out live on.
    void stop() { emitting_ = false; }
    bool emitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    void advance(float dt);

  private:
    void emit(int count);

    std::vector<Particle> particles_;
    Random random_{7};
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool emitting_ = true;
    bool burstDone_ = false;
};
} // namespace deepshaft
