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
    // Loops a clip as the music, under the effects, in place of the music before (the same clip keeps
    // playing where it is); an empty name stops the music. Outputs without music play none.
    virtual void playMusic(const std::string& /*clip*/, float /*volume*/) {}
};

class NullAudio final : public AudioOutput
{
  public:
    void playOnce(const std::string& clip, float /*volume*/) override { played_.push_back(clip); }
    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }
    void playMusic(const std::string& clip, float /*volume*/) override { music_ = clip; }
    const std::vector<std::string>& played() const { return played_; }
    // The music asked for last; empty for none.
    const std::string& music() const { return music_; }

  private:
    std::vector<std::string> played_;
    std::string music_;
    bool paused_ = false;
};
} // namespace deepshaft
