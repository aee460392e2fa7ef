// Turns the overlaps and touches seen in one physics step into enter, stay and leave events
// by comparing them with those of the step before.
#pragma once
#include "platform/physics/PhysicsTypes.h"

#include <utility>
#include <vector>

namespace deepshaft
{
// Usage per step: beginStep(), then addTriggerOverlap()/addContact() for everything seen in any
// order, then endStep(). The events of the finished step stay readable until the next endStep().
//
// Rules:
// - Enter in the first step a pair is seen, Stay in each later step it is still seen, Leave in the
//   first step it is not seen any more.
// - Delivery order of each list: all Enter, then all Stay, then all Leave; inside each phase
//   sorted by (trigger, other) or (body, other). Ids grow with creation order, so the order
//   is the order in which the bodies were made.
class ContactTracker
{
  public:
    void beginStep();
    void addTriggerOverlap(BodyId trigger, BodyId other);
    // A touch point of `body` against `other`; normal points from `other` toward `body`.
    void addContact(BodyId body, BodyId other, const ContactPoint& point);
    void endStep();

    // Drops every pair that involves the body without producing a Leave, for a body that no longer exists.
    void forget(BodyId body);

    const std::vector<TriggerEvent>& triggerEvents() const { return triggerEvents_; }
    const std::vector<CollisionEvent>& collisionEvents() const { return collisionEvents_; }

  private:
    using Pair = std::pair<BodyId, BodyId>;
    struct Touch
    {
        Pair pair;
        ContactPoint point;
    };

    void buildTriggerEvents();
    void buildCollisionEvents();

    std::vector<Pair> triggerPairs_;     // seen in the step being gathered, then sorted and unique
    std::vector<Pair> lastTriggerPairs_; // of the previous step, sorted
    std::vector<Touch> touches_;         // points of the step being gathered
    std::vector<Pair> lastTouchPairs_;   // pairs that touched in the previous step, sorted
    std::vector<TriggerEvent> triggerEvents_;
    std::vector<CollisionEvent> collisionEvents_;
};
} // namespace deepshaft
