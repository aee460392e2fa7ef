// The autopilot: a scripted player that descends the built-in shaft through the inputs a player has (the
// stick, the jump button, and the pause button to stop at the depth limit). It decides once a frame, its
// decisions reach the controls a reaction time later, and its aim is off by a random error drawn from the
// seed. Its skills: `expert` reads the scene itself (where each blade goes, a fireball's aim) and shows what
// the shaft allows; `careful` and `casual` play as people do, seeing hazards and fireballs only as the
// screen shows them (the `state` line's lists), reacting later, aiming worse and pushing the stick with a
// thumb, a little off the axis.
#pragma once
#include "platform/core/SceneObject.h"

#include "app/ScriptedInput.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace deepshaft
{
class GameRuntime;
class PlayerController;
class SeenWorld;

enum class AutopilotSkill
{
    Casual,
    Careful,
    Expert,
};

// "casual", "careful" or "expert"; false for anything else.
bool parseAutopilotSkill(const std::string& text, AutopilotSkill& skill);

struct AutopilotSettings
{
    std::uint32_t seed = 1;
    float frameSeconds = 1.0f / 60.0f; // real time per frame
    float reactionSeconds = 0.2f;      // from a decision to the controls
    float aimErrorUnits = 0.5f;        // standard deviation of the aim error, per axis
    bool readsScene = true;            // knows what the scene holds, beyond what the screen shows
    float thumbErrorDegrees = 0.0f;    // standard deviation of a push's angle off the axis meant
    float depthLimitKm = 20.0f;        // the run stops here
    double maxPlaySeconds = 7200.0;    // no run plays longer than this (real time of play)
    std::ostream* trace = nullptr;     // one line per decision, for finding out why a run ended where it did
};

// The settings of a skill: its reaction time, aim, what it sees and its thumb.
AutopilotSettings autopilotSettingsFor(AutopilotSkill skill);

struct AutopilotResult
{
    float depthKm = 0.0f;     // deepest depth of the run, as the record shows it
    double playSeconds = 0.0; // real time of play from entering the game
    std::string cause;        // resource1, resource2, resource3, blade, fireball or limit
    std::string blade;        // the blade that struck, when a blade ended the run
};

// The last line of an autopilot run.
std::string autopilotSummary(std::uint32_t seed, const AutopilotResult& result);

class Autopilot
{
  public:
    Autopilot(GameRuntime& runtime, AutopilotSettings settings);
    ~Autopilot();

    // Enters the game and plays until the run ends or reaches the depth limit, one decision per frame. Writes
    // one line per kilometre passed to `out`.
    AutopilotResult play(std::ostream& out);

    // The stick setting one decision makes: each axis -1, 0 or 1, never both at once (a diagonal slows time
    // and the fall); `jump` taps the jump button.
    struct Decision
    {
        int h = 0;
        int v = 0;
        bool jump = false;
    };

  private:
    struct Hazard
    {
        SceneObject object; // read straight from the scene; none for what is only seen
        std::string name;
        bool active = true;
        float radius = 1.0f;          // horizontal reach around its position
        glm::vec3 lastPosition{0.0f}; // seen in the previous frame
        bool seen = false;
        glm::vec3 velocity{0.0f};
        bool fireball = false;
        SceneObject orbitCentre; // a blade circling a platform: its centre and speed give its path exactly
        float orbitDegreesPerSecond = 0.0f;
    };
    glm::vec3 hazardAt(const Hazard& h, float seconds) const;
    struct Pad
    {
        SceneObject body; // tagged ResourceN
        int kind = 1;
    };

    void survey();
    void observeHazards(float dt);
    void lookAtHazards(float dt);
    std::string bladeThatStruck() const;
    Decision decide();
    glm::vec3 predictedPosition() const;
    bool pathIsSafe(glm::vec3 from, glm::vec2 direction, float speed, float reach, float& clearance) const;
    bool supported(glm::vec3 at) const;
    bool legIsClear(glm::vec2 a, glm::vec2 b, float feetY, bool onFloor) const;
    glm::vec2 routeWaypoint(glm::vec2 from, glm::vec2 goal, float feetY, bool onFloor) const;
    glm::vec3 chooseGoal(bool& mayLeaveGround);
    glm::vec3 nextLanding(float feetY) const;
    glm::vec3 landingSpot(float feetY) const;
    glm::vec3 withAimError(glm::vec3 goal);
    void apply(const Decision& decision);
    float meter(int kind) const;
    bool gaining(int kind) const;

    GameRuntime& runtime_;
    ScriptedInput input_;
    AutopilotSettings settings_;
    std::mt19937 random_;
    PlayerController* player_ = nullptr;

    std::unique_ptr<SeenWorld> seen_;
    std::vector<Hazard> hazards_;
    std::vector<Pad> pads_;
    std::vector<SceneObject> platformTops_;

    std::deque<Decision> pending_; // decided, not yet on the controls
    Decision applied_;
    glm::vec2 thumb_{0.0f};   // where the thumb holds the stick for the decision applied
    glm::vec3 landing_{0.0f}; // where the current fall is steered to
    bool falling_ = false;
    SceneObject padGoal_; // the pad being walked to, none for the way off
    glm::vec3 goalWithError_{0.0f};
    SceneObject goalFor_;               // what goalWithError_ was drawn for
    float padAimScale_ = 1.0f;          // how much of the aim error is left on the current pad
    std::vector<SceneObject> padsDone_; // pads used since the last landing
    glm::vec2 waypoint_{0.0f};          // the corner the character walks to now
    glm::vec2 waypointGoal_{0.0f};      // the goal it was chosen for
    bool hasWaypoint_ = false;
    float blockedSeconds_ = 0.0f;
    float waitingSeconds_ = 0.0f; // held up short of the goal
    int detourSide_ = 1;
    float detourSeconds_ = 0.0f; // left of the current step aside
    glm::ivec2 detourAcross_{0, 0};
    float padSeconds_ = 0.0f; // spent walking to the current pad
    glm::vec3 lastPosition_{0.0f};
    float dt_ = 0.0f; // game time of the last frame
};
} // namespace deepshaft
