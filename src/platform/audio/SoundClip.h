// A sound clip named in scene data; the audio output knows the clips by name.
#pragma once
#include <string>

namespace deepshaft
{
struct SoundClip
{
    std::string name;
    bool valid() const { return !name.empty(); }
};
} // namespace deepshaft
