// Step-to-step diff of trigger overlaps and solid contacts.
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace deepshaft
{
namespace
{
// Gives the order that binary_search needs and drops repeats: (2,5), (1,3), (2,5) becomes (1,3),
// (2,5).
template <class T> void sortUnique(std::vector<T>& values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}
} // namespace

void ContactTracker::beginStep()
{
    // Only the gathering lists are emptied. The pairs of the step before stay as the base for the
    // comparison in endStep().
    triggerPairs_.clear();
    touches_.clear();
}

void ContactTracker::addTriggerOverlap(BodyId trigger, BodyId other)
{
    triggerPairs_.emplace_back(trigger, other);
}

void ContactTracker::addContact(BodyId body, BodyId other, const ContactPoint& point)
{
    touches_.push_back({{body, other}, point});
}

void ContactTracker::endStep()
{
    buildTriggerEvents();
    buildCollisionEvents();
}

void ContactTracker::forget(BodyId body)
{
    // A body can stand on either side of a pair, so both are tested. Erasing keeps the remaining
    // order, so the two last-step lists stay sorted for binary_search. Events already built are
    // left as they are.
    const auto involves = [body](const Pair& p) { return p.first == body || p.second == body; };
    std::erase_if(lastTriggerPairs_, involves);
    std::erase_if(lastTouchPairs_, involves);
    std::erase_if(triggerPairs_, involves);
    std::erase_if(touches_, [&](const Touch& t) { return involves(t.pair); });
}

void ContactTracker::buildTriggerEvents()
{
    triggerEvents_.clear();
    // The same overlap may be added several times in one step; without this it would give several
    // events.
    sortUnique(triggerPairs_);

    // 1. Enter: seen now, not last step. 2. Stay: seen in both. 3. Leave: seen last step only.
    for (const Pair& p : triggerPairs_)
        if (!std::binary_search(lastTriggerPairs_.begin(), lastTriggerPairs_.end(), p))
            triggerEvents_.push_back({ContactPhase::Enter, p.first, p.second});
    for (const Pair& p : triggerPairs_)
        if (std::binary_search(lastTriggerPairs_.begin(), lastTriggerPairs_.end(), p))
            triggerEvents_.push_back({ContactPhase::Stay, p.first, p.second});
    for (const Pair& p : lastTriggerPairs_)
        if (!std::binary_search(triggerPairs_.begin(), triggerPairs_.end(), p))
            triggerEvents_.push_back({ContactPhase::Leave, p.first, p.second});

    // The sorted pairs become the base for the next step, and the older list is emptied for reuse.
    lastTriggerPairs_.swap(triggerPairs_);
    triggerPairs_.clear();
}

void ContactTracker::buildCollisionEvents()
{
    collisionEvents_.clear();

    // Group the points by pair, keeping the order in which each pair's points were found.
    std::stable_sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) { return a.pair < b.pair; });
    // Index i means the same pair in both vectors. Because touches_ is sorted by now, pairs comes
    // out sorted and unique, ready for binary_search.
    std::vector<Pair> pairs;
    std::vector<CollisionEvent> current;
    for (const Touch& t : touches_)
    {
        // Equal pairs are neighbours after the sort, so a look at the last one is enough. Touches
        // (1,2), (1,2), (1,4) make two events, with two points and one.
        if (pairs.empty() || pairs.back() != t.pair)
        {
            pairs.push_back(t.pair);
            current.push_back({ContactPhase::Stay, t.pair.first, t.pair.second, {}});
        }
        current.back().points.push_back(t.point);
    }

    // Same phase order as the triggers: Enter, Stay, Leave, each sorted by (body, other).
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (!std::binary_search(lastTouchPairs_.begin(), lastTouchPairs_.end(), pairs[i]))
        {
            current[i].phase = ContactPhase::Enter;
            collisionEvents_.push_back(std::move(current[i]));
        }
    // Takes exactly the indices the loop above skipped, so no event is moved from twice.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (std::binary_search(lastTouchPairs_.begin(), lastTouchPairs_.end(), pairs[i]))
            collisionEvents_.push_back(std::move(current[i]));
    for (const Pair& p : lastTouchPairs_)
        if (!std::binary_search(pairs.begin(), pairs.end(), p))
            collisionEvents_.push_back({ContactPhase::Leave, p.first, p.second, {}});

    // Moved only now, because the three loops above still compare against the old list.
    lastTouchPairs_ = std::move(pairs);
    touches_.clear();
}
} // namespace deepshaft
