#include "app/Autopilot.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

#include "app/GameRuntime.h"
#include "app/SeenWorld.h"
#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "run/Kinds.h"
#include "world/MissileTarget.h"
#include "world/RotateAroundCenter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>

namespace deepshaft
{
namespace
{
constexpr float kGroundSpeed = 28.0f; // the character's speeds, as the movement rules set them
constexpr float kAirSpeed = 42.0f;
constexpr float kCharacterRadius = 0.5f;
constexpr float kCharacterHeight = 2.0f;
constexpr float kArrivedUnits = 0.4f;      // close enough to a goal along one axis
constexpr float kHorizonSeconds = 0.6f;    // how far ahead a path is checked against the hazards
constexpr float kBladeMargin = 0.45f;      // room kept from a blade's reach
constexpr float kFireballMargin = 1.6f;    // and from a fireball, which turns toward its aim
constexpr float kFireballRadius = 0.72f;   // the ball's own radius
constexpr float kNeedsChargeBelow = 88.0f; // a meter under this sends the autopilot to a pad of its kind
constexpr float kLeavePadAt = 15.0f;       // the 1.5 s of charge after leaving fills the rest
constexpr float kBlockedJumpSeconds = 0.25f;
constexpr float kDetourAfterSeconds = 0.5f; // waiting this long for a hazard starts a detour
constexpr float kDetourSeconds = 0.35f;
constexpr float kGiveUpPadSeconds = 4.0f;
constexpr float kPadReachedUnits = 1.0f;
constexpr float kMaxTrackedSpeed = 60.0f; // faster changes are resets, not motion

void collect(SceneObject object, const std::function<void(SceneObject)>& visit)
{
    visit(object);
    for (int i = 0; i < object.childCount(); ++i)
        collect(object.child(i), visit);
}

// Whether an object rides a shaft platform (in one of its layouts), not a rest ledge.
bool onPlatform(SceneObject o)
{
    for (SceneObject up = o.parent(); up.alive(); up = up.parent())
        if (kindOf(up) == Kind::Platform)
            return true;
    return false;
}

glm::vec2 flat(glm::vec3 v)
{
    return {v.x, v.z};
}
} // namespace

bool parseAutopilotSkill(const std::string& text, AutopilotSkill& skill)
{
    static const std::array<std::pair<const char*, AutopilotSkill>, 3> names{
        {{"casual", AutopilotSkill::Casual}, {"careful", AutopilotSkill::Careful}, {"expert", AutopilotSkill::Expert}}};
    for (const auto& [name, value] : names)
        if (text == name)
        {
            skill = value;
            return true;
        }
    return false;
}

AutopilotSettings autopilotSettingsFor(AutopilotSkill skill)
{
    AutopilotSettings s;
    if (skill == AutopilotSkill::Expert)
        return s;
    // People take about 0.3 s to answer what they see and hold the stick a few degrees off where they mean.
    s.reactionSeconds = 0.3f;
    s.readsScene = false;
    s.thumbErrorDegrees = 2.5f;
    s.aimErrorUnits = skill == AutopilotSkill::Careful ? 0.8f : 2.0f;
    return s;
}

std::string autopilotSummary(std::uint32_t seed, const AutopilotResult& result)
{
    char line[160];
    std::snprintf(line, sizeof line, "autopilot: seed %u reached %.2f km in %.1f s, ended by %s", seed,
                  static_cast<double>(result.depthKm), result.playSeconds, result.cause.c_str());
    return line;
}

Autopilot::Autopilot(GameRuntime& runtime, AutopilotSettings settings)
    : runtime_(runtime), input_(runtime), settings_(settings), random_(settings.seed)
{
}

Autopilot::~Autopilot() = default;

void Autopilot::survey()
{
    hazards_.clear();
    pads_.clear();
    platformTops_.clear();
    seen_ = std::make_unique<SeenWorld>(runtime_.scene());
    for (SceneObject root : runtime_.scene().roots())
        collect(root,
                [this](SceneObject o)
                {
                    const Kind kind = kindOf(o);
                    if (kind == Kind::Blades && settings_.readsScene)
                    {
                        // A blade spins, about its up axis or across: it reaches as far as its box's half diagonal.
                        Hazard h;
                        h.object = o;
                        h.name = o.name();
                        const glm::vec3 scale = glm::abs(o.transform().worldScale());
                        if (const Collider* c = o.component<Collider>())
                            h.radius = 0.5f * glm::length(c->size * scale);
                        if (const RotateAroundCenter* orbit = o.component<RotateAroundCenter>())
                            if (orbit->target.alive() && orbit->speed != 0.0f)
                            {
                                h.orbitCentre = orbit->target;
                                h.orbitDegreesPerSecond = orbit->speed;
                            }
                        hazards_.push_back(h);
                    }
                    else if (kind >= Kind::Resource1 && kind <= Kind::Resource3)
                    {
                        pads_.push_back({o, padMeterOf(kind)});
                    }
                    else if (o.name().rfind("Platform", 0) == 0 && o.name().size() > 3 &&
                             o.name().compare(o.name().size() - 3, 3, "Top") == 0)
                    {
                        platformTops_.push_back(o);
                    }
                });
}

float Autopilot::meter(int kind) const
{
    return kind == 1 ? player_->meters.level[0] : kind == 2 ? player_->meters.level[1] : player_->meters.level[2];
}

bool Autopilot::gaining(int kind) const
{
    return kind == 1 ? player_->meters.gain[0] : kind == 2 ? player_->meters.gain[1] : player_->meters.gain[2];
}

void Autopilot::lookAtHazards(float dt)
{
    // Only what the screen shows: each blade's volume where it is now, and the fireballs. How they move is
    // read off how far they went since the last look.
    const glm::vec3 me = player_->object().transform().worldPosition();
    std::vector<Hazard> now;
    auto track = [&](Hazard h, const Hazard* before)
    {
        if (before != nullptr && dt > 0.0f)
        {
            const glm::vec3 v = (h.lastPosition - before->lastPosition) / dt;
            if (glm::length(v) < kMaxTrackedSpeed)
                h.velocity = v;
        }
        now.push_back(h);
    };
    for (const SeenHazard& seen : seen_->hazards(me))
    {
        if (!seen.blade)
            continue; // a block to ride harms nobody
        Hazard h;
        h.name = seen.name;
        h.lastPosition = seen.position;
        h.radius = seen.reach;
        h.seen = true;
        const auto before = std::find_if(hazards_.begin(), hazards_.end(),
                                         [&](const Hazard& o) { return !o.fireball && o.name == seen.name; });
        track(h, before == hazards_.end() ? nullptr : &*before);
    }
    for (const glm::vec3& ball : seen_->fireballs())
    {
        // Fireballs look alike: each is taken for the nearest one of the last look.
        Hazard h;
        h.name = "fireball";
        h.fireball = true;
        h.lastPosition = ball;
        h.radius = kFireballRadius + kFireballMargin - kBladeMargin;
        h.seen = true;
        const Hazard* before = nullptr;
        for (const Hazard& o : hazards_)
            if (o.fireball &&
                (before == nullptr || glm::distance(o.lastPosition, ball) < glm::distance(before->lastPosition, ball)))
                before = &o;
        track(h, before != nullptr && glm::distance(before->lastPosition, ball) < kMaxTrackedSpeed * dt ? before
                                                                                                        : nullptr);
    }
    hazards_ = std::move(now);
}

void Autopilot::observeHazards(float dt)
{
    if (!settings_.readsScene)
    {
        lookAtHazards(dt);
        return;
    }
    // Fireballs come and go; the blades were found once.
    hazards_.erase(std::remove_if(hazards_.begin(), hazards_.end(), [](const Hazard& h) { return !h.object.alive(); }),
                   hazards_.end());
    for (SceneObject ball : runtime_.scene().findAll("Fireball"))
    {
        if (ball.isTemplate())
            continue;
        const bool known =
            std::any_of(hazards_.begin(), hazards_.end(), [&](const Hazard& h) { return h.object == ball; });
        if (!known)
        {
            Hazard h;
            h.object = ball;
            h.name = "fireball";
            h.radius = kFireballRadius + kFireballMargin - kBladeMargin;
            h.fireball = true;
            hazards_.push_back(h);
        }
    }
    for (Hazard& h : hazards_)
    {
        h.active = h.object.activeInHierarchy();
        const glm::vec3 now = h.object.transform().worldPosition();
        h.velocity = glm::vec3(0.0f);
        if (h.seen && dt > 0.0f)
        {
            const glm::vec3 v = (now - h.lastPosition) / dt;
            if (glm::length(v) < kMaxTrackedSpeed)
                h.velocity = v;
        }
        h.lastPosition = now;
        h.seen = true;
    }
}

glm::vec3 Autopilot::predictedPosition() const
{
    // Where the character will be when the next decision reaches the controls: the decisions already on
    // their way move it as a player expects their own thumb to.
    glm::vec3 p = player_->object().transform().worldPosition();
    const bool grounded = player_->controller != nullptr && player_->controller->isGrounded();
    const float step = (grounded ? kGroundSpeed : kAirSpeed) * dt_;
    for (const Decision& d : pending_)
        p += glm::vec3(static_cast<float>(d.h), 0.0f, static_cast<float>(d.v)) * step;
    return p;
}

bool Autopilot::pathIsSafe(glm::vec3 from, glm::vec2 direction, float speed, float reach, float& clearance) const
{
    const float delay = static_cast<float>(pending_.size()) * dt_;
    const float feet = player_->object().transform().worldPosition().y;
    clearance = std::numeric_limits<float>::max();
    constexpr int kSamples = 7;
    for (int k = 0; k < kSamples; ++k)
    {
        const float t = kHorizonSeconds * static_cast<float>(k) / static_cast<float>(kSamples - 1);
        const glm::vec2 me = flat(from) + direction * std::min(speed * t, reach); // it stops at the waypoint
        for (const Hazard& h : hazards_)
        {
            if (!h.active)
                continue;
            const glm::vec3 at = hazardAt(h, delay + t);
            float gap = 0.0f;
            if (h.fireball)
            {
                // A fireball may come down steeply: it is kept away from in all three directions.
                const glm::vec3 body{me.x, feet + 0.5f * kCharacterHeight, me.y};
                gap = glm::length(body - at) - (h.radius + 0.5f * kCharacterHeight + kBladeMargin);
            }
            else
            {
                // A blade on a step below counts too: the next step may drop onto it.
                if (at.y < feet - 3.5f || at.y > feet + kCharacterHeight + 1.0f)
                    continue;
                gap = glm::length(me - flat(at)) - (h.radius + kCharacterRadius + kBladeMargin);
            }
            clearance = std::min(clearance, gap);
        }
    }
    return clearance > 0.0f;
}

glm::vec3 Autopilot::hazardAt(const Hazard& h, float seconds) const
{
    if (h.fireball)
    {
        // A fireball flies straight at the aim point the player's controller publishes, at its own speed.
        const MissileTarget* missile = h.object.component<MissileTarget>();
        if (missile != nullptr)
        {
            const glm::vec3 toAim = player_->hazards.fireballTargetPos - h.lastPosition;
            const float distance = glm::length(toAim);
            if (distance < 1e-4f)
                return h.lastPosition;
            return h.lastPosition + toAim * (std::min(missile->speed * seconds, distance) / distance);
        }
    }
    if (h.orbitCentre.alive())
    {
        const glm::vec3 centre = h.orbitCentre.transform().worldPosition();
        return centre +
               angleAxisDegrees(h.orbitDegreesPerSecond * seconds, {0.0f, 1.0f, 0.0f}) * (h.lastPosition - centre);
    }
    return h.lastPosition + h.velocity * seconds;
}

bool Autopilot::supported(glm::vec3 at) const
{
    const int surface = runtime_.scene().layers().index("Surface");
    if (surface < 0)
        return true;
    return runtime_.scene()
        .system<PhysicsSystem>()
        .rayCast(at + glm::vec3(0.0f, 0.5f, 0.0f), {0.0f, -1.0f, 0.0f}, 2.0f, 1u << surface)
        .has_value();
}

glm::vec3 Autopilot::nextLanding(float feetY) const
{
    // The stand spot of the highest platform clearly below the feet.
    const glm::vec3 here = player_->object().transform().worldPosition();
    glm::vec3 best = here;
    float bestY = -std::numeric_limits<float>::max();
    for (const SceneObject& top : platformTops_)
    {
        const glm::vec3 p = top.transform().worldPosition();
        if (p.y < feetY - 4.0f && p.y > bestY)
        {
            bestY = p.y;
            best = p;
        }
    }
    return best;
}

glm::vec3 Autopilot::landingSpot(float feetY) const
{
    // The next platform's stand spot, or, when the floor the character stands on hides it, the nearest point
    // of that platform that is open above, solid below and clear of its blades.
    const glm::vec3 next = nextLanding(feetY);
    const int surface = runtime_.scene().layers().index("Surface");
    if (surface < 0 || next.y >= feetY - 4.0f)
        return next;
    auto open = [&](glm::vec2 at)
    {
        const float drop = feetY - next.y - 3.0f;
        return !runtime_.scene()
                    .system<PhysicsSystem>()
                    .rayCast({at.x, feetY + 0.5f, at.y}, {0.0f, -1.0f, 0.0f}, drop + 0.5f, 1u << surface)
                    .has_value();
    };
    auto good = [&](glm::vec2 at)
    {
        // Clear of the floor above by more than the character's width, so it cannot catch on an edge.
        for (glm::vec2 side :
             {glm::vec2{0, 0}, glm::vec2{1.2f, 0}, glm::vec2{-1.2f, 0}, glm::vec2{0, 1.2f}, glm::vec2{0, -1.2f}})
            if (!open(at + side))
                return false;
        return supported({at.x, next.y, at.y}) && legIsClear(at, at, next.y, false);
    };
    if (good(flat(next)))
        return next;
    std::optional<glm::vec2> best;
    for (float x = -8.0f; x <= 8.0f; x += 1.0f)
        for (float z = -8.0f; z <= 8.0f; z += 1.0f)
        {
            const glm::vec2 at = flat(next) + glm::vec2(x, z);
            if ((!best || glm::length(at - flat(next)) < glm::length(*best - flat(next))) && good(at))
                best = at;
        }
    return best ? glm::vec3(best->x, next.y, best->y) : next;
}

glm::vec3 Autopilot::withAimError(glm::vec3 goal)
{
    std::normal_distribution<float> error(0.0f, settings_.aimErrorUnits);
    const float limit = 3.0f * settings_.aimErrorUnits;
    return goal + glm::vec3(std::clamp(error(random_), -limit, limit), 0.0f, std::clamp(error(random_), -limit, limit));
}

glm::vec3 Autopilot::chooseGoal(bool& mayLeaveGround)
{
    const glm::vec3 p = player_->object().transform().worldPosition();
    const bool grounded = player_->controller != nullptr && player_->controller->isGrounded();
    mayLeaveGround = true;
    if (!grounded)
    {
        if (falling_ && p.y < landing_.y - 2.0f)
        {
            // Missed it: steer for the next platform down instead.
            landing_ = withAimError(landingSpot(p.y));
        }
        if (!falling_)
        {
            // Off an edge (or up in a jump): steer for the next platform's stand spot.
            falling_ = true;
            landing_ = withAimError(landingSpot(p.y));
        }
        return landing_;
    }
    if (falling_)
    {
        falling_ = false;
        padsDone_.clear();
        padGoal_ = SceneObject();
    }

    // A pad of the emptiest meter that needs it, on the floor the character stands on.
    if (padGoal_.alive())
    {
        const int kind = padMeterOf(kindOf(padGoal_));
        // The controls answer 0.2 s late: once the thumb has done its part to reach the pad's centre, turn
        // for the way on; the character still crosses the zone, which is all the charge needs.
        const bool reached =
            glm::length(flat(predictedPosition()) - flat(padGoal_.transform().worldPosition())) < kPadReachedUnits;
        if ((gaining(kind) || reached) && meter(kind) >= kLeavePadAt)
        {
            padsDone_.push_back(padGoal_);
            padGoal_ = SceneObject();
        }
    }
    if (!padGoal_.alive())
    {
        float emptiest = kNeedsChargeBelow;
        for (const Pad& pad : pads_)
        {
            // Only the pads of the platforms; a rest ledge's pad lies across open shaft.
            if (!pad.body.activeInHierarchy() || gaining(pad.kind) || meter(pad.kind) >= emptiest ||
                !onPlatform(pad.body))
                continue;
            if (std::find(padsDone_.begin(), padsDone_.end(), pad.body) != padsDone_.end())
                continue;
            const glm::vec3 at = pad.body.transform().worldPosition();
            if (std::abs(at.y - p.y) > 0.6f || glm::length(flat(at) - flat(p)) > 24.0f) // on this very floor
                continue;
            emptiest = meter(pad.kind);
            padGoal_ = pad.body;
            padSeconds_ = 0.0f;
        }
    }
    if (padGoal_.alive())
    {
        padSeconds_ += dt_;
        if (padSeconds_ > kGiveUpPadSeconds)
        {
            // Out of reach for now: leave it for the next one.
            padsDone_.push_back(padGoal_);
            padGoal_ = SceneObject();
        }
    }
    if (padGoal_.alive())
    {
        mayLeaveGround = false;
        if (!(goalFor_ == padGoal_))
        {
            goalFor_ = padGoal_;
            padAimScale_ = 1.0f;
            goalWithError_ = withAimError(padGoal_.transform().worldPosition());
        }
        else if (!settings_.readsScene && !gaining(padMeterOf(kindOf(padGoal_))) &&
                 glm::length(flat(predictedPosition()) - flat(goalWithError_)) < kArrivedUnits)
        {
            // A person who stops by a pad that does not charge (no banner, the meter still falling) sees the
            // miss and steps again, each time closer.
            padAimScale_ *= 0.5f;
            goalWithError_ =
                padGoal_.transform().worldPosition() + padAimScale_ * (withAimError(glm::vec3(0.0f)) - glm::vec3(0.0f));
        }
        return goalWithError_;
    }
    // The way off: toward the spot to land on next, over the edge.
    return landingSpot(p.y);
}

bool Autopilot::legIsClear(glm::vec2 a, glm::vec2 b, float feetY, bool onFloor) const
{
    // Against the blades that stay where they are (spinning in place); moving ones are met as they come.
    const float length = glm::length(b - a);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.5f)));
    for (int k = 0; k <= steps; ++k)
    {
        const glm::vec2 at = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
        if (onFloor && k > 0 && !supported({at.x, feetY, at.y}))
            return false;
        for (const Hazard& h : hazards_)
        {
            if (!h.active || glm::length(h.velocity) > 1.0f)
                continue;
            if (h.lastPosition.y < feetY - 1.0f || h.lastPosition.y > feetY + kCharacterHeight + 1.0f)
                continue;
            if (glm::length(at - flat(h.lastPosition)) < h.radius + kCharacterRadius + kBladeMargin + 0.3f)
                return false;
        }
    }
    return true;
}

glm::vec2 Autopilot::routeWaypoint(glm::vec2 from, glm::vec2 goal, float feetY, bool onFloor) const
{
    // The stick moves along one axis at a time, so a way is a run of straight legs: x then z, z then x, or a
    // step aside first, wider and wider, to get round what stands in the way.
    auto clear = [&](std::initializer_list<glm::vec2> points)
    {
        const glm::vec2* previous = nullptr;
        for (const glm::vec2& point : points)
        {
            if (previous != nullptr && !legIsClear(*previous, point, feetY, onFloor))
                return false;
            previous = &point;
        }
        return true;
    };
    const glm::vec2 xFirst{goal.x, from.y};
    const glm::vec2 zFirst{from.x, goal.y};
    const bool xLonger = std::abs(goal.x - from.x) >= std::abs(goal.y - from.y);
    for (const glm::vec2& corner : xLonger ? std::array{xFirst, zFirst} : std::array{zFirst, xFirst})
        if (clear({from, corner, goal}))
            return glm::any(glm::greaterThan(glm::abs(corner - from), glm::vec2(kArrivedUnits))) ? corner : goal;
    for (float aside = 2.0f; aside <= 10.0f; aside += 2.0f)
        for (float side : {1.0f, -1.0f})
        {
            const glm::vec2 alongZ{from.x, from.y + side * aside};
            if (clear({from, alongZ, {goal.x, alongZ.y}, goal}))
                return alongZ;
            const glm::vec2 alongX{from.x + side * aside, from.y};
            if (clear({from, alongX, {alongX.x, goal.y}, goal}))
                return alongX;
        }
    return goal;
}

Autopilot::Decision Autopilot::decide()
{
    const glm::vec3 p = player_->object().transform().worldPosition();
    const bool grounded = player_->controller != nullptr && player_->controller->isGrounded();
    bool mayLeaveGround = true;
    const glm::vec3 goal = chooseGoal(mayLeaveGround);
    const glm::vec3 from = predictedPosition();
    // A way once chosen is kept while it stays clear, so the route does not flip from frame to frame.
    // In the air the way is planned against what stands on the floor it will land on: the character crosses
    // the gap far faster than it falls.
    const bool onFloor = grounded && !mayLeaveGround;
    const float floorY = grounded ? p.y : landing_.y;
    const bool keep = hasWaypoint_ && glm::length(flat(goal) - waypointGoal_) < 1.0f &&
                      glm::any(glm::greaterThan(glm::abs(waypoint_ - flat(from)), glm::vec2(kArrivedUnits))) &&
                      legIsClear(flat(from), waypoint_, floorY, onFloor);
    if (!keep)
    {
        waypoint_ = routeWaypoint(flat(from), flat(goal), floorY, onFloor);
        waypointGoal_ = flat(goal);
        hasWaypoint_ = true;
    }
    const glm::vec2 delta = waypoint_ - flat(from);
    const float speed = grounded ? kGroundSpeed : kAirSpeed;

    // Candidates in order of preference: along the longer way to the goal, along the other, stay, and away.
    std::vector<glm::ivec2> order;
    const glm::ivec2 alongX{delta.x > 0.0f ? 1 : -1, 0};
    const glm::ivec2 alongZ{0, delta.y > 0.0f ? 1 : -1};
    const bool needX = std::abs(delta.x) > kArrivedUnits;
    const bool needZ = std::abs(delta.y) > kArrivedUnits;
    if (std::abs(delta.x) >= std::abs(delta.y))
    {
        if (needX)
            order.push_back(alongX);
        if (needZ)
            order.push_back(alongZ);
    }
    else
    {
        if (needZ)
            order.push_back(alongZ);
        if (needX)
            order.push_back(alongX);
    }
    const bool arrived = order.empty();
    // Held up by a hazard for a while: step aside, across the way, for a moment to get round it.
    if (waitingSeconds_ > kDetourAfterSeconds && !arrived)
    {
        detourAcross_ = order.front().x != 0 ? glm::ivec2{0, detourSide_} : glm::ivec2{detourSide_, 0};
        detourSeconds_ = kDetourSeconds;
        waitingSeconds_ = 0.0f;
    }
    if (detourSeconds_ > 0.0f && !arrived)
    {
        detourSeconds_ -= dt_;
        order.insert(order.begin(), detourAcross_);
    }
    order.push_back({0, 0});
    for (glm::ivec2 d : {glm::ivec2{1, 0}, glm::ivec2{-1, 0}, glm::ivec2{0, 1}, glm::ivec2{0, -1}})
        if (std::find(order.begin(), order.end(), d) == order.end())
            order.push_back(d);

    // The first candidate that keeps clear of every hazard (and on the floor, when the goal is on it) wins;
    // with none, the one that keeps the most room.
    Decision best;
    float bestClearance = -std::numeric_limits<float>::max();
    for (glm::ivec2 candidate : order)
    {
        const glm::vec2 dir(static_cast<float>(candidate.x), static_cast<float>(candidate.y));
        const bool moving = candidate != glm::ivec2{0, 0};
        if (grounded && !mayLeaveGround && moving && !supported(from + glm::vec3(dir.x, 0.0f, dir.y)))
            continue;
        // Toward the waypoint the character stops there; any other way it keeps going.
        const float along = glm::dot(dir, delta);
        const float reach =
            along > 0.0f && (candidate == order.front() || candidate.x * delta.y == candidate.y * delta.x)
                ? along
                : std::numeric_limits<float>::max();
        float clearance = 0.0f;
        if (pathIsSafe(from, dir, speed, reach, clearance))
        {
            best = {candidate.x, candidate.y, false};
            break;
        }
        if (clearance > bestClearance)
        {
            best = {candidate.x, candidate.y, false};
            bestClearance = clearance;
        }
    }

    const bool held = !arrived && best.h == 0 && best.v == 0;
    waitingSeconds_ = held ? waitingSeconds_ + dt_ : 0.0f;
    if (held && detourSeconds_ > 0.0f)
        detourSide_ = -detourSide_; // that side is blocked too: the other one next time

    // A step too high to walk up: jump when pushing on the ground has not moved the character.
    const float moved = glm::length(flat(p) - flat(lastPosition_));
    const bool pushing = applied_.h != 0 || applied_.v != 0;
    if (grounded && pushing && moved < 0.25f * kGroundSpeed * dt_)
        blockedSeconds_ += dt_;
    else if (!grounded || moved > 0.5f * kGroundSpeed * dt_)
        blockedSeconds_ = 0.0f;
    if (blockedSeconds_ > kBlockedJumpSeconds)
    {
        best.jump = true;
        blockedSeconds_ = 0.0f;
    }
    lastPosition_ = p;
    if (settings_.trace != nullptr)
    {
        char line[256];
        std::snprintf(
            line, sizeof line,
            "t %.2f at %.1f %.1f %.1f %s goal %.1f %.1f %.1f%s way %.1f %.1f stick %d %d%s meters %.0f %.0f %.0f",
            runtime_.scene().time().clock(), p.x, p.y, p.z, grounded ? "ground" : "air", goal.x, goal.y, goal.z,
            padGoal_.alive() ? " (pad)" : "", waypoint_.x, waypoint_.y, best.h, best.v, best.jump ? " jump" : "",
            meter(1), meter(2), meter(3));
        *settings_.trace << line;
        for (const Hazard& h : hazards_)
            if (h.fireball && h.active)
            {
                const glm::vec3 d = h.lastPosition - p;
                std::snprintf(line, sizeof line, " fireball %.1f %.1f %.1f", d.x, d.y, d.z);
                *settings_.trace << line;
            }
        *settings_.trace << "\n";
    }
    return best;
}

void Autopilot::apply(const Decision& decision)
{
    if (decision.h != applied_.h || decision.v != applied_.v)
    {
        thumb_ = {static_cast<float>(decision.h), static_cast<float>(decision.v)};
        if (settings_.thumbErrorDegrees > 0.0f && (decision.h != 0 || decision.v != 0))
        {
            // A thumb lands a few degrees off the axis it means, and not quite at the rim.
            std::normal_distribution<float> off(0.0f, settings_.thumbErrorDegrees);
            std::uniform_real_distribution<float> push(0.85f, 1.0f);
            const float angle = std::atan2(thumb_.y, thumb_.x) + off(random_) * kDegToRad;
            thumb_ = push(random_) * glm::vec2(std::cos(angle), std::sin(angle));
        }
        // A person's thumb goes through the stick's own snapping, as on the glass; the expert sets the axes.
        if (settings_.thumbErrorDegrees > 0.0f)
            input_.thumb(thumb_.x, thumb_.y);
        else
            input_.stick(thumb_.x, thumb_.y);
    }
    if (decision.jump)
        input_.tap("JumpButton");
    applied_ = decision;
}

std::string Autopilot::bladeThatStruck() const
{
    // The blade whose volume comes closest to the character.
    const glm::vec3 me = player_->object().transform().worldPosition() + glm::vec3(0.0f, 0.5f * kCharacterHeight, 0.0f);
    std::string name = "unknown";
    float nearest = std::numeric_limits<float>::max();
    for (const SeenHazard& h : seen_->hazards(me))
        if (h.blade && glm::distance(h.position, me) - h.reach < nearest)
        {
            nearest = glm::distance(h.position, me) - h.reach;
            name = h.name;
        }
    return name;
}

AutopilotResult Autopilot::play(std::ostream& out)
{
    AutopilotResult result;
    Scene& scene = runtime_.scene();
    const float dt = settings_.frameSeconds;
    input_.tap("PlayButton");
    runtime_.frame(dt);
    player_ = PlayerController::instance;
    const GameManager* game = GameManager::registered();
    if (player_ == nullptr || game == nullptr)
    {
        return result; // no cause: nothing to play
    }
    survey();
    const auto delayFrames = static_cast<std::size_t>(std::lround(settings_.reactionSeconds / dt));
    int kilometres = 0;
    float deepestKm = 0.0f;
    lastPosition_ = player_->object().transform().worldPosition();
    dt_ = dt * scene.time().timeScale();

    while (!game->GameOver())
    {
        // Past the longest run allowed the autopilot lets go of the controls and the meters end the run.
        const bool done = player_->hazards.playerDiesByObstacle || player_->meters.health <= 0.0f ||
                          result.playSeconds >= settings_.maxPlaySeconds;
        Decision decision = done ? Decision{} : decide();
        pending_.push_back(decision);
        if (pending_.size() > delayFrames)
        {
            apply(pending_.front());
            pending_.pop_front();
        }
        runtime_.frame(dt);
        result.playSeconds += dt;
        dt_ = scene.time().deltaTime();
        observeHazards(dt_);

        deepestKm = std::max(deepestKm, -player_->depth.conversionToKM);
        while (deepestKm >= static_cast<float>(kilometres + 1) && kilometres + 1 <= settings_.depthLimitKm)
        {
            ++kilometres;
            char line[96];
            std::snprintf(line, sizeof line, "autopilot: seed %u passed %d km at %.1f s", settings_.seed, kilometres,
                          result.playSeconds);
            out << line << "\n";
        }
        if (result.cause.empty() && player_->hazards.runEnd != RunEnd::None)
        {
            // The player recorded what ended the run when it happened; a blade is named on a line of its own.
            result.cause = wordOf(player_->hazards.runEnd);
            if (player_->hazards.runEnd == RunEnd::Blade)
            {
                result.blade = bladeThatStruck();
                char line[160];
                std::snprintf(line, sizeof line, "autopilot: seed %u struck by %s", settings_.seed,
                              result.blade.c_str());
                out << line << "\n";
            }
        }
        if (result.cause.empty() && deepestKm >= settings_.depthLimitKm)
        {
            // Far enough: pausing saves the record, as it does for a player.
            input_.tap("PauseButton");
            runtime_.frame(dt);
            result.cause = "limit";
            break;
        }
    }
    result.depthKm = deepestKm;
    return result;
}
} // namespace deepshaft
