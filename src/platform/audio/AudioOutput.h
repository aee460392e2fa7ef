// Where the game's sounds go: one-shot clips by name and the global pause. The real output mixes on
// the SDL audio device; NullAudio (headless runs and tests) records what was asked of it.
#pragma once
#include <string>
#include <vector>

namespace deepshaft
{
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    // Plays a clip once from its start; an unknown clip logs nothing and plays nothing.
    virtual void playOnce(const std::string& clip, float volume = 1.0f) = 0;
    // While paused every sound of the game holds; resuming continues them.
    virtual void setPaused(bool paused) = 0;
    virtual bool paused() const = 0;
};

class NullAudio final : public AudioOutput
{
public:
    void playOnce(const std::string& clip, float /*volume*/) override { played_.push_back(clip); }
    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }
    const std::vector<std::string>& played() const { return played_; }

private:
    std::vector<std::string> played_;
    bool paused_ = false;
};
} // namespace deepshaft
