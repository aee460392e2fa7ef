// Everything a run of the game needs, put together once for the windowed game, the headless runner and
// the tests: the engine log, the data folder, audio and advert services, the scene with its loader and
// the frame loop. The scene "Game" comes from assets/scenes/Game.json unless another file is given.
#pragma once
#include "platform/ads/InterstitialAdService.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/ComponentSchema.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/haptics/Haptics.h"
#include "platform/io/DataFolder.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneLoader.h"

#include "persistence/Settings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace deepshaft
{
class ManualInterstitialAds;
class ReplayRecorder;
struct GhostTrack;
struct ReplayFile;

// The recordings kept in the data folder: the last run, and the deepest one.
constexpr const char* kLastReplayFile = "last.replay";
constexpr const char* kBestReplayFile = "best.replay";
constexpr const char* kBestGhostFile = "best.ghost"; // where the best run's character was, for its ghost

// The bytes of the scene file the runtime loads as "Game": the given file, else the built-in one.
std::string gameSceneFile(const std::string& scenePath);
class PacedInterstitialAds;

// Whether adverts are paced as the house service paces them, and by which clock its minutes of play count.
enum class AdvertPace
{
    None,     // every advert asked for may show (scripted checks see each call)
    RealTime, // real seconds of a run (the window, the page)
    GameTime, // seconds of game time of a run, so scripted runs repeat exactly
};

struct RuntimeOptions
{
    std::string dataDir;   // the persistent data folder; created if missing
    std::string scenePath; // file for the scene "Game"; empty = the built-in one
    // scenePath's text when the caller has read it already, so the file is read only once.
    std::optional<std::string> sceneText;
    std::uint32_t seed = 1; // random numbers
    glm::vec2 screenSize{1920.0f, 1080.0f};
    AudioOutput* audio = nullptr;         // null = silent NullAudio
    InterstitialAdService* ads = nullptr; // null = adverts that finish loading at the end of each frame
    AdvertPace advertPace = AdvertPace::None;
    bool recordRuns = false; // every run is recorded: "last.replay" and, when deepest, "best.replay" in the data folder
    std::function<void(int milliseconds)> motor; // the vibration motor; empty: none, buzzes are only kept
    std::function<void()> dataChanged; // after each change to the data folder's files (the web build stores them)
};

// The folder that holds the built-in scenes.
std::string builtInSceneFolder();

class GameRuntime
{
  public:
    explicit GameRuntime(RuntimeOptions options);
    // Waits for the data folder's writes (every save asked for reaches the disk) before the scene goes.
    ~GameRuntime();

    // Opens the data folder, reads the settings and loads the scene "Game". False (with the reason in the log) when the
    // scene fails; a data folder that cannot be used only stops saves (one error line, and `dataFolder().usable()`).
    bool start();
    // One frame of `realSeconds` with the pointer changes queued since the last frame. The data folder's
    // writes run on its writer meanwhile; the frame ends by collecting those finished (their log lines),
    // or by waiting for all of them when set so (the default, so a run is the same on every machine).
    void frame(float realSeconds);
    // Whether each frame ends by waiting for the data folder's writes: on for scripted runs and tests,
    // off for the window, where no frame waits on the disk.
    void setWaitForWritesEachFrame(bool wait) { waitForWrites_ = wait; }
    void queuePointer(const PointerInput& pointer) { pointers_.push_back(pointer); }
    // Whether the built-in advert service finishes loads at the end of each frame (default on).
    void setCompleteAdvertsEachFrame(bool complete) { completeAdverts_ = complete; }
    // Ends the recording of a run still going (as left) and writes it; the game is closing.
    void finishRecording();
    // The scene was moved by something other than the player (a script's teleport): the run is not recorded.
    void dropRecording();
    // The ghost of the best run in this scene, if one is shown (none before the first frame or without a best run).
    SceneObject ghost() const { return ghost_; }
    // Whether a best run is kept (best.replay) to watch.
    bool keepsBestRun() const { return bestReplayKm_ >= 0.0f; }
    // Called at the end of every frame (tests read the state there).
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

    Scene& scene() { return *scene_; }
    Engine& engine() { return *engine_; }
    EngineLog& log() { return log_; }
    const ComponentRegistry& registry() const { return registry_; }
    const DataFolder& dataFolder() const { return dataFolder_; }
    // The player's settings (settings.json), also the scene's `Settings` service.
    Settings& settings() { return settings_; }
    AudioOutput& audio() { return *audio_; }
    // The built-in advert service, when no other was given.
    ManualInterstitialAds* manualAds() { return manualAds_.get(); }
    // The house pacing in front of the advert service, when `advertPace` asks for it.
    PacedInterstitialAds* pacedAds() { return pacedAds_.get(); }

  private:
    RuntimeOptions options_;
    EngineLog log_;
    DataFolder dataFolder_;
    Settings settings_;
    std::unique_ptr<NullAudio> nullAudio_;
    std::unique_ptr<ManualInterstitialAds> manualAds_;
    std::unique_ptr<PacedInterstitialAds> pacedAds_;
    Haptics haptics_;
    AudioOutput* audio_ = nullptr;
    InterstitialAdService* ads_ = nullptr;
    ComponentRegistry registry_;
    std::unique_ptr<SceneLoader> loader_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Engine> engine_;
    std::vector<PointerInput> pointers_;
    bool completeAdverts_ = true;
    bool waitForWrites_ = true;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::function<void()> frameObserver_;
    bool pausedAfterFrame_ = false;               // the game was paused when the last frame ended
    std::uint64_t sceneHash_ = 0;                 // of the scene's bytes, for the recordings
    std::shared_ptr<const GhostTrack> bestTrack_; // the best run's track, for the ghost of each new scene
    SceneObject ghost_;                           // the ghost of this scene, once made
    void makeGhost();
    float bestReplayKm_ = -1.0f; // depth of the kept best run; below 0 while there is none
    void keepRun(const ReplayFile& file, const GhostTrack& track);
};
} // namespace deepshaft
