// A sound clip named in scene data; the audio output knows the clips by name.
#pragma once
#include "platform/core/FieldTraits.h"

#include <string>

namespace deepshaft
{
struct SoundClip
{
    std::string name;
    bool valid() const { return !name.empty(); }
};

// Scene data gives a clip by its name.
template <> struct FieldTraits<SoundClip>
{
    static constexpr FieldKind kind = FieldKind::Name;
    static constexpr const char* expected = "a sound clip name";
    static std::string& text(SoundClip& clip) { return clip.name; }
};
} // namespace deepshaft
