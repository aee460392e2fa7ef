#include "platform/audio/ClipBank.h"

#include "platform/audio/ClipSynthesizer.h"
#include "platform/audio/MusicSynthesizer.h"

namespace deepshaft
{
ClipBank ClipBank::withSynthesizedClips()
{
    ClipBank bank;
    for (SynthSound sound : kAllSynthSounds)
        bank.add(synthesizeClip(sound));
    for (int band = 0; band < kMusicBands; ++band)
        bank.add(synthesizeMusicLoop(band));
    return bank;
}

void ClipBank::add(AudioClip clip)
{
    std::string name = clip.name;
    clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

std::shared_ptr<const AudioClip> ClipBank::find(const std::string& name) const
{
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}
} // namespace deepshaft
