// Records every run: from each scene load it keeps the frames (the input the movement rules read and the frame
// time) and the state that outlives the load; once the player takes control the frames belong to a run, and when
// the run ends (the character dies, the player leaves or the game closes) the recording is handed on. Frames of a
// scene in which no run began are dropped at the next load.
//
// The stick, the jump and the look drag come from the player's input as the rules read it; the controls' other
// calls (play, pause, the menus...) from the interface as it makes them.
//
// The runtime calls it before the engine's frame, before a scene load (the scene's listener) and after the frame.
#pragma once
#include "replay/GhostTrack.h"
#include "replay/ReplayFormat.h"

#include <cstdint>
#include <functional>
#include <string>

namespace deepshaft
{
class Engine;
class PlayerController;
class Scene;
struct PlayerInput;

class ReplayRecorder
{
  public:
    using RunEnded = std::function<void(const ReplayFile&, const GhostTrack&)>;
    // Fills in what the game flow carries over a scene load (the sound switch, a run begun by playing again).
    using CarryOver = std::function<void(ReplayStart&)>;

    // `sceneHash` is the hash of the scene file's bytes; `onRunEnded` gets every finished run.
    ReplayRecorder(Scene& scene, Engine& engine, std::uint64_t sceneHash, CarryOver carryOver, RunEnded onRunEnded);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void sceneLoading();
    void frameStarting(float realSeconds);
    // A control's call made beside the interface (a key that pauses), as "Class.Operation@Object".
    void noteCall(const std::string& name);
    void frameEnded();
    // The game closes: a run still going ends as left.
    void finish();
    // Something other than the player's input moved the scene (a script's teleport): the frames since the last
    // load could never play back as they went, so they are dropped.
    void discard();

  private:
    void beginRecording();
    void playerInput(const PlayerInput& input);
    void takeFrame();
    void endRun(ReplayEnd end);

    Scene& scene_;
    Engine& engine_;
    std::uint64_t sceneHash_;
    CarryOver carryOver_;
    RunEnded onRunEnded_;
    const PlayerController* hooked_ = nullptr; // the player whose input comes here

    bool recording_ = false; // frames are kept since the last scene load
    bool started_ = false;   // the player has taken control in this scene
    bool frameOpen_ = false; // a frame has started and is not taken yet
    ReplayFile file_;
    GhostTrack track_;
    double firstInputClock_ = 0.0;
    ReplayFrame frame_; // the frame being recorded
    std::uint16_t lastCheck_ = 0;
    float deepestKm_ = 0.0f;
};
} // namespace deepshaft
