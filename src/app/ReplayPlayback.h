// Plays a recorded run in a runtime of its own: a scratch data folder holding the save record the run played
// with (so the player's own game.data is never read or written), no adverts, no recording, and the state that
// outlives a scene load restored before the scene loads. `deepshaft-headless --replay FILE` runs it with no
// window; tests run it frame by frame and read the state after each frame.
#pragma once
#include "replay/ReplayFormat.h"
#include "replay/ReplayPlayer.h"

#include <glm/glm.hpp>

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace deepshaft
{
class GameRuntime;
struct HeadlessOptions;

// Reads and decodes a replay file; the error says why it is refused.
Result<ReplayFile> readReplayFile(const std::string& path);

// How a playback compared with its recording.
struct ReplayVerdict
{
    bool matches = false;
    std::optional<std::uint32_t> firstDifference; // first frame (from the scene's load) that differs
    std::string why;                              // what differs, when something does
    float depthKm = 0.0f;                         // deepest depth the playback reached
    double runSeconds = 0.0;                      // real seconds from the first input
    ReplayEnd end = ReplayEnd::Quit;              // how the playback's run ended
};

class ReplayPlayback
{
  public:
    // `scenePath` empty: the built-in scene.
    ReplayPlayback(const ReplayFile& file, std::string scenePath, glm::vec2 screenSize);
    ~ReplayPlayback();

    // The player's settings.json for the scratch folder (the guide's marks already seen, the ghost switch), so a
    // watched run looks as the player's game does; none: the defaults. Before start.
    void setSettingsFile(std::vector<std::uint8_t> bytes) { settingsFile_ = std::move(bytes); }
    // Prepares the scratch folder and loads the scene; false with the reason in `error`.
    bool start(std::string& error);
    // Plays the next recorded frame; false once every frame has played.
    bool step();
    bool done() const { return player_ == nullptr || player_->done(); }
    // One frame of `realSeconds` after the last recorded one, with the stick let go and no control pressed, so a
    // watched run's death plays out; only once every recorded frame has played.
    void playOn(float realSeconds);
    GameRuntime& runtime() { return *runtime_; }
    const ReplayPlayer& player() const { return *player_; }
    // The verdict after the last frame.
    ReplayVerdict verdict() const;

  private:
    const ReplayFile& file_;
    std::string scenePath_;
    glm::vec2 screenSize_;
    std::string scratch_;
    std::vector<std::uint8_t> settingsFile_;
    std::unique_ptr<GameRuntime> runtime_;
    std::unique_ptr<ReplayPlayer> player_;
};

// deepshaft-headless --replay: one line per kilometre, then "replay: reached D.DD km in T.T s, ended by CAUSE".
// Exit 0 when the run ends where the recording says, 1 (with the first differing frame on `err`) when not,
// 2 for a file that is not a replay.
int playReplayHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);
} // namespace deepshaft
