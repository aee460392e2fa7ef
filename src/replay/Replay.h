// A recorded run: what it depends on (the build's rules, the scene's bytes, the random numbers, the clock and
// the save record it started from) and, frame by frame from the scene's load to the run's end, the input the
// movement rules read and the frame time. The frames are kept as runs of equal values, so a long run held at
// one stick setting costs a few bytes; ReplayBuilder adds frames, ReplayCursor walks them one by one.
#pragma once
#include "persistence/PlayerData.h"
#include "run/RunEnd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace deepshaft
{
// Raised whenever a change to the rules would make an older recording play differently.
constexpr std::uint32_t kReplayRulesVersion = 1;

// How a run ended; the words are the ones the playback's last line uses.
enum class ReplayEnd : std::uint8_t
{
    Resource1,
    Resource2,
    Resource3,
    Blade,
    Fireball,
    Quit
};
const char* replayEndName(ReplayEnd end);
constexpr int kReplayEndCount = 6;
// The recording's word for the way the player's run ended; a run the rules did not end is a quit.
ReplayEnd replayEndOf(RunEnd end);

// The part of the game's state that outlives a scene load, as it was just before the run's scene loaded.
struct ReplayStart
{
    double gameClock = 0.0;        // game seconds since start-up
    double realClock = 0.0;        // real seconds since start-up
    std::uint64_t frameIndex = 0;  // frames run since start-up
    float timeScale = 1.0f;        // the scale in force for the next frame
    double physicsBacklog = 0.0;   // game seconds not yet taken by a physics step
    std::uint64_t randomDraws = 0; // numbers drawn from the scene's generator since it was seeded
    bool sound = true;             // the sound switch that survives scene loads
    bool enterAtLoad = false;      // the scene went straight into the run (play again)
    PlayerData record;             // the save record the run played with
};

struct ReplayHeader
{
    std::uint32_t rulesVersion = kReplayRulesVersion;
    std::uint64_t sceneHash = 0; // hash of the scene file's bytes (sceneBytesHash)
    std::uint32_t seed = 1;      // the random numbers' seed
    std::int32_t character = 0;  // the selected character (roster index)
    ReplayStart start;
    std::uint32_t firstInputFrame = 0; // frame whose input started the run (the player took control)
    float depthKm = 0.0f;              // deepest depth of the run, positive below the start
    ReplayEnd end = ReplayEnd::Quit;
};

// One frame's input, as the rules read it, and its real frame time.
struct ReplayFrame
{
    float frameSeconds = 0.0f;        // real seconds, before the time scale
    float stickH = 0.0f;              // -1 (left) to 1 (right)
    float stickV = 0.0f;              // -1 (back) to 1 (forward)
    float lookX = 0.0f;               // pixels the look drag moved the camera by this frame
    bool jump = false;                // a jump ran this frame
    std::vector<std::uint16_t> calls; // the controls' other calls this frame (play, pause, the menus...), in
                                      // order, as indexes into Replay::controls
};

// A control's call as a recording names it: "Class.Operation@Object" ("PlayerController.Jump@Player").
constexpr std::size_t kReplayMaxControls = 256;
constexpr std::size_t kReplayMaxControlName = 200;

template <class Value> struct ReplayRun
{
    std::uint32_t length = 0;
    Value value{};
};

struct ReplayStick
{
    float h = 0.0f;
    float v = 0.0f;
};

struct ReplayEvent
{
    std::uint32_t frame = 0;
    std::uint16_t control = 0; // index into Replay::controls, or kReplayJump
};
constexpr std::uint16_t kReplayJump = 0xFFFF;

// Every frame of a recording, run-length coded per channel.
struct ReplayFrames
{
    std::uint32_t count = 0;
    std::vector<ReplayRun<float>> frameSeconds;
    std::vector<ReplayRun<ReplayStick>> sticks;
    std::vector<ReplayRun<float>> looks;
    std::vector<ReplayEvent> events; // in frame order
};

struct Replay
{
    ReplayHeader header;
    std::vector<std::string> controls; // the calls the frames' events name
    ReplayFrames frames;

    // Real seconds from the first input's frame to the last frame, both included.
    double runSeconds() const;
};

// Adds frames at the end of a recording, joining equal neighbours into runs.
class ReplayBuilder
{
  public:
    explicit ReplayBuilder(ReplayFrames& frames) : frames_(frames) {}
    void add(const ReplayFrame& frame);

  private:
    ReplayFrames& frames_;
};

// Walks a recording's frames from the first.
class ReplayCursor
{
  public:
    explicit ReplayCursor(const ReplayFrames& frames) : frames_(frames) {}
    bool done() const { return index_ >= frames_.count; }
    std::uint32_t index() const { return index_; }
    // The next frame; call only while not done.
    ReplayFrame next();

  private:
    template <class Value> struct Channel
    {
        std::size_t run = 0;
        std::uint32_t used = 0;
    };
    template <class Value> const Value& take(const std::vector<ReplayRun<Value>>& runs, Channel<Value>& at);

    const ReplayFrames& frames_;
    std::uint32_t index_ = 0;
    Channel<float> seconds_;
    Channel<ReplayStick> sticks_;
    Channel<float> looks_;
    std::size_t event_ = 0;
};

// FNV-1a over the scene file's bytes: two scenes that differ anywhere differ here.
std::uint64_t sceneBytesHash(const std::string& bytes);
} // namespace deepshaft
