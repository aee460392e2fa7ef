/*
 * Keeps finished clips in one map and futures of clips made later in another; adding a name to one
 * erases it from the other, so the newest clip wins. Effects are made on the spot, music loops
 * through futures. A clip fetched through its future stays in the pending map, so lookups try
 * both.
 */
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
        bank.addMadeLater(musicLoopName(band),
                          [band](const std::atomic<bool>& stopping) { return synthesizeMusicLoop(band, &stopping); });
    for (SynthSound sound : kAllSynthSounds)
        bank.add(synthesizeClip(sound));
    return bank;
}

void ClipBank::add(AudioClip clip)
{
    // Copied first, since the right side of the assignment below empties the clip before the key
    // is used.
    std::string name = clip.name;
    pending_.erase(name);
    clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

void ClipBank::addMadeLater(std::string name, MakeClip make)
{
    clips_.erase(name);
#ifdef __EMSCRIPTEN__
    // The web build runs without threads: the clip is made the first time it is found.
    pending_[std::move(name)] = std::async(std::launch::deferred,
                                           [make = std::move(make)]
                                           {
                                               const std::atomic<bool> never{false};
                                               return std::make_shared<const AudioClip>(make(never));
                                           })
                                    .share();
#else
    // Copies of the bank made after this share the one worker.
    if (!maker_)
        maker_ = std::make_shared<ClipMaker>();
    pending_[std::move(name)] = maker_->queue(std::move(make));
#endif
}

MadeClip ClipBank::findLater(const std::string& name) const
{
    const auto pending = pending_.find(name);
#ifndef __EMSCRIPTEN__
    if (pending != pending_.end())
        return pending->second;
#endif
    // Made already, or made here and now where there is no worker.
    if (pending == pending_.end() && clips_.find(name) == clips_.end())
        return {};
    std::promise<std::shared_ptr<const AudioClip>> made;
    // With threads, a pending name has returned above, so this never waits; on the web it runs the
    // deferred make.
    made.set_value(find(name));
    return made.get_future().share();
}

std::shared_ptr<const AudioClip> ClipBank::find(const std::string& name) const
{
    if (const auto it = clips_.find(name); it != clips_.end())
        return it->second;
    const auto pending = pending_.find(name);
    // Blocks until the clip is made; one dropped when the worker stopped gives null, like an
    // unknown name.
    return pending == pending_.end() ? nullptr : pending->second.get();
}
} // namespace deepshaft
