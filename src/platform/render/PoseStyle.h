// How one character moves: the size of its run's bob, lean and sway, how it jumps (a tuck, a lift, a
// spin) and how it falls when it dies (over onto its back, onto its face or onto its side). It sits on a
// model under the posed holder; the first shown model's style shapes the pose. Without one, every
// character moves alike, with these defaults.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

enum class FallDirection
{
    Back,
    Face,
    Side
};

template <> struct FieldTraits<FallDirection>
{
    static constexpr FieldKind kind = FieldKind::Enum;
    static const EnumWords& words()
    {
        static const EnumWords table{{{"back", int(FallDirection::Back)},
                                      {"face", int(FallDirection::Face)},
                                      {"side", int(FallDirection::Side)}}};
        return table;
    }
};

class PoseStyle final : public Component
{
  public:
    static void describe(ComponentSchema<PoseStyle>& schema);
    DS_COMPONENT_NAME(PoseStyle)

    float bob = 0.12f;      // world units the body rises twice a stride
    float lean = 12.0f;     // degrees the run tips the body forward
    float sway = 4.0f;      // degrees the body rolls side to side with the stride
    float jumpLift = 0.25f; // world units the jump lifts the body in the holder
    float jumpTuck = 0.18f; // share of its height the jump squashes the body
    float jumpSpin = 0.0f;  // degrees the body turns about its height over a jump
    FallDirection fall = FallDirection::Back;
};
} // namespace deepshaft
