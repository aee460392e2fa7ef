// The clips the game can play, found by the names scene data uses. Shared ownership keeps a clip
// alive while a voice on the audio thread still reads it.
#pragma once
#include "platform/audio/AudioClip.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>

namespace deepshaft
{
class ClipMaker;

class ClipBank
{
  public:
    // A bank holding every synthesized sound under its name ("Record", "Unlock", ...). The music loops,
    // the slow ones to make, are made one after another on a worker thread meanwhile, the first band
    // first, so they neither hold up the first frame nor crowd it off a small machine's cores.
    static ClipBank withSynthesizedClips();

    void add(AudioClip clip);
    // A clip made by `make` away from the caller (on the bank's worker, in the order added, where the
    // platform has threads; else on first use). Finding it before it is made waits for it; `make` must
    // give a clip of that name. Clips not yet made when the last copy of the bank goes are never made.
    void addMadeLater(std::string name, MakeClip make);
    // The clip of that name, or none.
    std::shared_ptr<const AudioClip> find(const std::string& name) const;
    // The same without waiting: ready at once for a clip already made (one made on first use is made now),
    // still being made for one on the worker, invalid for none. The music asks this way, so a loop not yet
    // made never holds up a frame.
    MadeClip findLater(const std::string& name) const;
    std::size_t size() const { return clips_.size() + pending_.size(); }

  private:
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::map<std::string, MadeClip> pending_;
    std::shared_ptr<ClipMaker> maker_; // the worker, started by the first clip made later
};
} // namespace deepshaft
