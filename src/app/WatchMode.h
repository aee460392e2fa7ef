// Watching a recorded run in the game view, the same in the window and the page. The record screen's "Watch best
// run" (replay/WatchBestRun) asks for best.replay from the data folder; --replay and the page hand over a
// recording's bytes. While a watch shows, the view draws the watched scene with the overlay's controls over it,
// every pointer goes to the overlay, and the game's own runtime runs no frame: it waits, on the record screen,
// until Back ends the watch. The watched run plays in a runtime of its own (app/ReplayWatch), so it saves,
// unlocks and shows adverts nowhere.
//
// A caller's frame: while active(), frame() with the frame's real time and pointers, else the game's frame and
// then afterGameFrame(); then the picture of scene() (the watched one while active) and addOverlay().
#pragma once
#include "app/ReplayWatch.h"
#include "app/WatchOverlay.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace deepshaft
{
class GameRuntime;

class WatchMode
{
  public:
    // `scenePath`: the game's scene file (empty: the built-in one), which the watched runs play in.
    WatchMode(GameRuntime& game, std::string scenePath);
    ~WatchMode();

    // After each of the game's frames: the record screen's button learns whether a best run is kept, and a tap
    // on it starts watching that run.
    void afterGameFrame();
    // Starts watching a recording; false, with the reason in `error`, for bytes that are not a replay (the game
    // goes on as it was).
    bool watch(const std::vector<std::uint8_t>& bytes, std::string& error);
    // Starts watching best.replay from the game's data folder.
    bool watchBest(std::string& error);

    bool active() const { return watch_ != nullptr; }
    // One frame of the watch: `pointers` are the overlay's taps, with the origin at the screen's lower left.
    void frame(double realSeconds, const std::vector<PointerInput>& pointers);
    // What a tap on a button does; keys call it too.
    void act(WatchAction action);
    // Ends the watch; the game shows again as it was left.
    void back();

    // The screen in pixels, for the watched scene and the overlay.
    void setScreen(int width, int height);
    // The scene to draw: the watched one while active, else the game's.
    Scene& scene();
    // The overlay over the frame, while active.
    void addOverlay(RenderFrame& frame) const;
    // The watch itself, while active.
    const ReplayWatch* watching() const { return watch_.get(); }

  private:
    GameRuntime& game_;
    std::string scenePath_;
    glm::vec2 screen_{1280.0f, 720.0f};
    WatchOverlay overlay_;
    std::unique_ptr<ReplayWatch> watch_;
    bool backAsked_ = false;
};
} // namespace deepshaft
