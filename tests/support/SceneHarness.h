// A game runtime for tests: a scene file from tests/scenes (or the built-in "Game"), fixed 1/60 s frames,
// the invariant culture, silent audio, adverts that load when told to, real physics and a real temporary data folder.
#pragma once
#include "platform/ads/ManualInterstitialAds.h"

#include "app/GameRuntime.h"
#include "support/TempDir.h"

#include <string>

namespace deepshaft::test
{
class SceneHarness
{
  public:
    // `scene` is a file name in tests/scenes ("conveyor.json"), an absolute path, or "" for the built-in "Game".
    // With an empty `dataDir` a fresh temporary folder is used.
    explicit SceneHarness(const std::string& scene = "", const std::string& dataDir = "", std::uint32_t seed = 1);

    Scene& scene() { return runtime_.scene(); }
    EngineLog& log() { return runtime_.log(); }
    NullAudio& audio() { return static_cast<NullAudio&>(runtime_.audio()); }
    ManualInterstitialAds& ads() { return *runtime_.manualAds(); }
    const std::string& dataDir() const { return dataDir_; }
    // The game's data folder; its writes done, as at the end of a frame.
    const DataFolder& writtenDataFolder()
    {
        runtime_.dataFolder().finishWrites();
        return runtime_.dataFolder();
    }
    std::string savePath() const { return dataDir_ + "/game.data"; }
    bool started() const { return started_; }

    // Runs frames of `dt` real seconds (adverts asked for complete at the end of each frame unless held).
    void frame(int count = 1, float dt = 1.0f / 60.0f);
    // Runs frames for this many real seconds.
    void simulate(float realSeconds, float dt = 1.0f / 60.0f);
    // Runs frames until the game clock has advanced by this many seconds of game time.
    void simulateGameTime(float gameSeconds, float dt = 1.0f / 60.0f);
    // Frames that only collect the data folder's finished writes, as the window's do (see GameRuntime).
    void stopWaitingForWrites() { runtime_.setWaitForWritesEachFrame(false); }
    // Keeps adverts loading (no completion) until released.
    void holdAdverts(bool hold) { holdAdverts_ = hold; }

    // A pointer down and up at the centre of the widget object NAME, in one frame.
    void tap(const std::string& name);
    // Holds a touch on the joystick at these axes (0, 0 releases) from the next frame on.
    void stick(float h, float v);

    SceneObject find(const std::string& name) { return scene().find(name); }
    template <class T> T& get(const std::string& objectName)
    {
        T* c = find(objectName).component<T>();
        if (c == nullptr)
            throw std::runtime_error("no such component on " + objectName);
        return *c;
    }

  private:
    std::unique_ptr<TempDir> temp_;
    std::string dataDir_;
    GameRuntime runtime_;
    bool started_ = false;
    bool holdAdverts_ = false;
};
} // namespace deepshaft::test
