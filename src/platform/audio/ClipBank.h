// The clips the game can play, found by the names scene data uses. Shared ownership keeps a clip
// alive while a voice on the audio thread still reads it.
#pragma once
#include "platform/audio/AudioClip.h"

#include <map>
#include <memory>
#include <string>

namespace deepshaft
{
class ClipBank
{
public:
    // A bank holding every synthesized sound under its name ("Record", "Unlock", ...).
    static ClipBank withSynthesizedClips();

    void add(AudioClip clip);
    // The clip of that name, or none.
    std::shared_ptr<const AudioClip> find(const std::string& name) const;
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};
} // namespace deepshaft
