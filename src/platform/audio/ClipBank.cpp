#include "platform/audio/ClipBank.h"

#include "platform/audio/ClipMaker.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/audio/MusicSynthesizer.h"

namespace deepshaft
{
ClipBank ClipBank::withSynthesizedClips()
{
    ClipBank bank;
    for (int band = 0; band < kMusicBands; ++band)
        bank.addMadeLater(musicLoopName(band), [band] { return synthesizeMusicLoop(band); });
    for (SynthSound sound : kAllSynthSounds)
        bank.add(synthesizeClip(sound));
    return bank;
}

void ClipBank::add(AudioClip clip)
{
    std::string name = clip.name;
    pending_.erase(name);
    clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

void ClipBank::addMadeLater(std::string name, std::function<AudioClip()> make)
{
    clips_.erase(name);
#ifdef __EMSCRIPTEN__
    // The web build runs without threads: the clip is made the first time it is found.
    pending_[std::move(name)] = std::async(std::launch::deferred, [make = std::move(make)]
                                           { return std::make_shared<const AudioClip>(make()); })
                                    .share();
#else
    if (!maker_)
        maker_ = std::make_shared<ClipMaker>();
    pending_[std::move(name)] = maker_->queue(std::move(make));
#endif
}

std::shared_ptr<const AudioClip> ClipBank::find(const std::string& name) const
{
    if (const auto it = clips_.find(name); it != clips_.end())
        return it->second;
    const auto pending = pending_.find(name);
    return pending == pending_.end() ? nullptr : pending->second.get();
}
} // namespace deepshaft
