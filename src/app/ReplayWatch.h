// A recorded run watched in the game view. The recording plays in a runtime of its own (ReplayPlayback: a
// scratch data folder holding the save record the run played with, adverts that never load, no recording), so
// watching never saves, unlocks or shows an advert in the player's game. Its frames are paced by the real time
// of watching at 1x, 2x or 4x; a skip plays the rest at once, a slice of work per call so the view keeps drawing.
// The menu frames before the run's first input play at the open, so the watch starts on the start floor; after a
// death the ending plays on for a moment with the stick let go, so the death and the game-over panel show.
//
// While a watch lives, the game's own instances are set aside and the replay's scene registers its own; they come
// back when the watch is destroyed. The game's runtime must run no frame meanwhile.
#pragma once
#include "app/InstanceRegistrations.h"
#include "app/ReplayPlayback.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace deepshaft
{
class GameRuntime;
class Scene;

class ReplayWatch
{
  public:
    static constexpr int kSpeeds[] = {1, 2, 4};
    static constexpr double kEndingSeconds = 2.5; // real seconds the death plays on after the recording

    // Decodes and checks the bytes and loads the scene (`scenePath` empty: the built-in one); null with the reason
    // in `error` when the bytes are not a replay or the scene does not load.
    // `settingsFile`: the player's settings.json, for how the watched run looks (empty: the defaults).
    static std::unique_ptr<ReplayWatch> open(const std::vector<std::uint8_t>& bytes, const std::string& scenePath,
                                             glm::vec2 screenSize, std::vector<std::uint8_t> settingsFile,
                                             std::string& error);
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    // 1, 2 or 4 times real time; another number is ignored.
    void setSpeed(int timesRealTime);
    int speed() const { return speed_; }
    void skipToEnd() { skipping_ = true; }
    bool skipping() const { return skipping_ && !ended(); }
    // Plays what `realSeconds` of watching cover at the speed, or the next slice of a skip.
    void advance(double realSeconds);
    // Every recorded frame has played, and the ending after a death.
    bool ended() const;

    Scene& scene();
    // The runtime the run plays in (its own data folder and adverts).
    GameRuntime& runtime() { return playback_->runtime(); }
    // Deepest depth of the run so far, and the recording's, km.
    float depthKm() const { return playback_->player().deepestKm(); }
    float recordedDepthKm() const { return file_.replay.header.depthKm; }
    // Real seconds of the run played so far, and the recording's, from the first input.
    double playedSeconds() const { return playback_->player().runSeconds(); }
    double recordedSeconds() const { return file_.replay.runSeconds(); }
    // How the recorded run ended.
    ReplayEnd recordedEnd() const { return file_.replay.header.end; }

  private:
    ReplayWatch(ReplayFile file, const std::string& scenePath, glm::vec2 screenSize);
    bool playOne();

    InstanceRegistrations game_; // set aside first, put back last
    ReplayFile file_;            // the playback reads it for as long as it lives
    std::unique_ptr<ReplayPlayback> playback_;
    int speed_ = 1;
    bool skipping_ = false;
    double owed_ = 0.0;         // real seconds of the recording due to play
    double endingPlayed_ = 0.0; // real seconds played on after the recording
};
} // namespace deepshaft
