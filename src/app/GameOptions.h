// The windowed game's command line:
//   deepshaft [--data-dir DIR] [--scene PATH] [--script FILE] [--frames N] [--size WxH] [--screenshot FILE.png]
//             [--render-scale F] [--replay FILE]
// A script (the headless runner's language) or a screenshot makes the run a recording: frames then
// advance by a fixed 1/60 s, so the same command gives the same picture.
#pragma once
#include "app/CommandLine.h"
#include "app/GraphicsChoice.h"

#include <optional>
#include <string>

namespace deepshaft
{
// The script runs first; the size is the window's.
struct GameOptions : SharedOptions
{
    long long frames = -1;    // frames to run (after the script) before exiting; -1: until the window closes
    std::string screenshot;   // PNG of the last frame, written before exiting; empty for none
    float renderScale = 0.0f; // the 3D pass's size over the window's, by hand; 0: picked from the frame time
    std::optional<GraphicsChoice> quality; // --quality for this run; none: the player's setting
    std::string replayPath;                // --replay: watch this recording first; Back leads into the game

    // Scripted or screenshot runs use the fixed frame time and repeatable adverts.
    bool recorded() const { return !scriptPath.empty() || !screenshot.empty(); }
};

// Frames a screenshot run without --frames and without a script draws before its picture.
constexpr long long kDefaultScreenshotFrames = 3;
// The render scales --render-scale takes.
constexpr float kSmallestRenderScale = 0.25f;
constexpr float kLargestRenderScale = 1.0f;
// The fixed frame time of recorded runs, seconds.
constexpr float kRecordedFrameSeconds = 1.0f / 60.0f;

// The most frames --frames takes.
constexpr long long kLargestFrameCount = 1'000'000'000;

// Parses the command line; on a bad option writes the reason to `error` and returns false.
bool parseGameOptions(int argc, char** argv, GameOptions& options, std::string& error);
// The usage line printed after a bad option and for --help.
const char* gameUsage();
} // namespace deepshaft
