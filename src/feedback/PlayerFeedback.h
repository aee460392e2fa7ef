// The small responses to what the character does, beside the rules and never changing them: a jump
// and a landing sound, a dust puff when it lands from a fall, a burst, a red flash and a sound when it
// dies, a pulse and a warning sound when a meter runs below a quarter, and the line on the game-over
// panel that says what ended the run. It only watches the player and the game flow.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include "run/RunEnd.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace deepshaft
{
template <class T> class ComponentSchema;
class Image;
class Text;

// The game-over line for it: "Out of green energy", "Cut by a blade", "Hit by a fireball", ...
const char* runEndText(RunEnd end);

class PlayerFeedback final : public Behaviour
{
  public:
    static constexpr float kLowMeter = 25.0f;    // below this a meter pulses and warns once
    static constexpr float kRearmMeter = 30.0f;  // a warned meter warns again after climbing back here
    static constexpr float kLandingFall = 0.35f; // seconds in the air before a landing raises dust

    static void describe(ComponentSchema<PlayerFeedback>& schema);
    DS_COMPONENT_NAME(PlayerFeedback)
    // After the player's own step, so it sees this frame's state.
    int executionOrder() const override { return 50; }

    SceneObject landingDust;             // a particle system at the feet, puffed on each landing
    SceneObject deathBurst;              // a particle system, burst at the death
    SceneObject screenFlash;             // a full-screen image flashed at the death
    std::vector<SceneObject> meterFills; // the health meter's fill, then the three resource meters'
    Ref<Text> causeText;                 // the game-over panel's line saying what ended the run
    std::string soundJump = "Jump";
    std::string soundLand = "Land";
    std::string soundDeath = "Death";
    std::string soundLowMeter = "LowMeter";

    void onStart() override;
    void onFrame() override;

    RunEnd runEnd() const { return end_; }

  private:
    void play(const std::string& clip) const;
    void puff(SceneObject effect) const;
    void watchMeters(bool playing);

    std::vector<glm::vec4> fillColours_; // each meter fill's own colour, restored when it stops pulsing
    std::array<bool, 4> warned_{};
    bool grounded_ = true;
    float airSeconds_ = 0.0f;
    bool jumpPending_ = false; // a jump pressed and not yet taken off: its press has sounded
    bool dead_ = false;
    float flash_ = 0.0f; // alpha of the death flash, fading
    float pulseClock_ = 0.0f;
    RunEnd end_ = RunEnd::None;
};
} // namespace deepshaft
