// What a player sees of the shaft around the character: the hazards near it with the ground they reach, the
// live fireballs, the platforms' slabs and the charging zones. The `state` line lists them, and the autopilot's
// human-like skills plan from them alone, so both see the same screen.
#pragma once
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace deepshaft
{
class Scene;

struct SeenHazard
{
    std::string name;
    bool blade = true;     // a blade kills; an obstacle (a block to ride) carries
    glm::vec3 position{0}; // the centre of its volume
    float reach = 0.0f;    // the radius of that volume around `position`, at this frame
};

struct SeenSlab
{
    std::string name;
    glm::vec3 position{0}; // the box's centre
    glm::vec3 size{0};     // its full size
    float yawDegrees = 0;  // its turn about the vertical
};

struct SeenPad
{
    std::string name;
    int meter = 1;         // the meter it charges, 1 to 3
    glm::vec3 position{0}; // the centre of the charging zone
    glm::vec2 size{0};     // its width and depth
};

class SeenWorld
{
  public:
    static constexpr float kSightUnits = 60.0f; // how far around the character things are listed

    // Finds the objects that can be seen once; what is active, and where, is read at each look.
    explicit SeenWorld(Scene& scene);

    std::vector<SeenHazard> hazards(glm::vec3 around) const;
    std::vector<glm::vec3> fireballs() const;
    std::vector<SeenSlab> slabs(glm::vec3 around) const;
    std::vector<SeenPad> pads(glm::vec3 around) const;

  private:
    Scene& scene_;
    std::vector<SceneObject> hazards_;
    std::vector<SceneObject> slabs_;
    std::vector<SceneObject> pads_;
};
} // namespace deepshaft
