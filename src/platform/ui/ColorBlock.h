// A button's colour set: normal, highlighted, pressed, selected and disabled colours (r, g, b, a each),
// then a colour multiplier and the fade time between states.
#pragma once
#include "platform/core/FieldTraits.h"

#include <glm/glm.hpp>

namespace deepshaft
{
struct ColorBlock
{
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; // seconds of real time
    bool operator==(const ColorBlock& other) const = default;
};

// Scene data gives a colour set as an object of the fields above, each optional.
template <> struct FieldTraits<ColorBlock>
{
    static constexpr FieldKind kind = FieldKind::Record;
    static const RecordInfo& record()
    {
        static const RecordInfo info =
            makeRecord<ColorBlock>("colour-set", "a colour set",
                                   [](RecordSchema<ColorBlock>& s)
                                   {
                                       s.field("normalColor", &ColorBlock::normalColor)
                                           .field("highlightedColor", &ColorBlock::highlightedColor)
                                           .field("pressedColor", &ColorBlock::pressedColor)
                                           .field("selectedColor", &ColorBlock::selectedColor)
                                           .field("disabledColor", &ColorBlock::disabledColor)
                                           .field("colorMultiplier", &ColorBlock::colorMultiplier)
                                           .field("fadeDuration", &ColorBlock::fadeDuration);
                                   });
        return info;
    }
};
} // namespace deepshaft
