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
class ClipBank
{
  public:
    // A bank holding every synthesized sound under its name ("Record", "Unlock", ...). The music loops,
    // the slow ones to make, are made on worker threads meanwhile, so they do not hold up the first frame.
    static ClipBank withSynthesizedClips();

    void add(AudioClip clip);
    // A clip made by `make` away from the caller (where the platform has threads; else on first use).
    // Finding it before it is made waits for it; `make` must give a clip of that name.
    void addMadeLater(std::string name, std::function<AudioClip()> make);
    // The clip of that name, or none.
    std::shared_ptr<const AudioClip> find(const std::string& name) const;
    std::size_t size() const { return clips_.size() + pending_.size(); }

  private:
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::map<std::string, std::shared_future<std::shared_ptr<const AudioClip>>> pending_;
};
} // namespace deepshaft
