// Conveyor scenery that flows along its own forward or back axis during a run.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/FieldTraits.h"

namespace deepshaft
{
template <class T> class ComponentSchema;
class ComponentRegistry;

// The local coordinate a flowing object's reset line is drawn across.
enum class FlowAxis
{
    X,
    Y,
    Z
};

template <> struct FieldTraits<FlowAxis>
{
    static constexpr FieldKind kind = FieldKind::Enum;
    static const EnumWords& words()
    {
        static const EnumWords table{{{"x", int(FlowAxis::X)}, {"y", int(FlowAxis::Y)}, {"z", int(FlowAxis::Z)}}};
        return table;
    }
};

// Carries scenery at a steady speed along its own forward axis (sign +1) or back axis (sign -1) during a
// run, and puts it back at startPosition once the local `axis` coordinate passes resetPosition going
// that way: at or beyond it flowing forward, at or below it flowing back. Only that world coordinate is
// put back, so a few objects make an endless stream.
//
// Scenes of earlier builds name two fixed kinds, which load as this component with their own defaults:
// "PlatformFlowForward" resets on local x (an object turned a quarter turn about the vertical, so its
// forward runs along its parent's +x) and "PlatformFlowBackward" flows back and resets on local z.
class PlatformFlow final : public Behaviour
{
  public:
    PlatformFlow() = default;
    PlatformFlow(FlowAxis along, int way, float reset, float start)
        : resetPosition(reset), startPosition(start), axis(along), sign(way)
    {
    }
    static void describe(ComponentSchema<PlatformFlow>& schema);
    DS_COMPONENT_NAME(PlatformFlow)

    // Registers the component and the two earlier kind names.
    static void registerWithNames(ComponentRegistry& registry);

    // Moves the object one physics step along its axis, and wraps it round.
    void onPhysicsStep(float dt) override;

    float objectSpeed = 9.0f;      // units per second of game time, along the object's forward or back axis
    float resetPosition = 100.0f;  // the local coordinate on `axis` at which the object is put back
    float startPosition = -135.0f; // the world coordinate on `axis` it is put back to
    FlowAxis axis = FlowAxis::Z;
    int sign = 1; // +1 flows forward, -1 back (any negative number counts as -1)
};
} // namespace deepshaft
