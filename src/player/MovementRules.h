// The stick and jump rules of the character as plain functions: when an axis counts as pushed or at
// rest, when the input is diagonal, and the vertical speed a jump adds.
#pragma once
#include <algorithm>
#include <cmath>

namespace deepshaft
{
constexpr float kStickPush = 0.07f; // axis value from which the stick counts as pushed (both bounds inclusive)

// Factors of a jump's impulse: sqrt(height x factor x gravity), gravity being negative.
constexpr float kStraightJumpFactor = -0.65f; // straight jump while steering
constexpr float kCrossJumpFactor = -0.175f;   // diagonal jump
constexpr float kStandingJumpFactor = -0.5f;  // jump with the stick at rest

constexpr float kRunningTimeScale = 0.8f;    // the normal pace of a run (the menus' controller sets it too)
constexpr float kDiagonalTimeScale = 0.55f;  // time runs slower while the stick is held diagonally
constexpr float kDiagonalFall = -18.0f;      // units per second squared, the softer fall of a diagonal input
constexpr float kRestingFallFactor = 1.525f; // the free fall is this much faster with the stick at rest

// The stick as the movement reads it. An axis exactly at the bound counts both as pushed and at rest.
struct StickInput
{
    bool right = false;
    bool left = false;
    bool up = false;
    bool down = false;
    bool restingH = false;
    bool restingV = false;

    bool sideways() const { return right || left; }
    bool forwardBack() const { return up || down; }
    bool resting() const { return restingH && restingV; }
    bool diagonal() const { return (left && down) || (right && up) || (right && down) || (left && up); }
};

constexpr StickInput readStick(float h, float v)
{
    StickInput s;
    s.right = h >= kStickPush;
    s.left = h <= -kStickPush;
    s.up = v >= kStickPush;
    s.down = v <= -kStickPush;
    s.restingH = -kStickPush <= h && h <= kStickPush;
    s.restingV = -kStickPush <= v && v <= kStickPush;
    return s;
}

// The upward speed a jump adds; zero when the tuning gives no real root (a positive gravity).
inline float jumpImpulse(float height, float factor, float gravity)
{
    return std::sqrt(std::max(0.0f, height * factor * gravity));
}
} // namespace deepshaft
