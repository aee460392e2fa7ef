// deepshaft-headless: runs a scene with no window at a fixed frame time, driven by a script of inputs,
// printing the engine log and `state` snapshots as JSON lines on standard output.
#pragma once
#include "app/CommandLine.h"
#include "app/GraphicsChoice.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace deepshaft
{
// The size is the screen the interface is laid out for, in pixels.
struct HeadlessOptions : SharedOptions
{
    float frameSeconds = 1.0f / 60.0f;
    long long framesAfterScript = 0;
    std::string replayPath; // --replay: play this recording instead of a script
    std::uint32_t seed = 1;
    bool demo = false;            // run the built-in demo script
    bool autopilot = false;       // play one run with the autopilot (seeded by `seed`) instead of a script
    float depthLimitKm = 20.0f;   // the autopilot stops at this depth
    std::string skill = "expert"; // how the autopilot plays: casual, careful or expert
    bool trace = false;           // the autopilot writes its decisions to standard error
    bool houseAdverts = false;    // --adverts house: the house pacing (its minutes count game time)
    bool printRules = false;      // --print-rules: print the rules the scene's layout depends on (GameRules.h) and exit
    std::optional<GraphicsChoice> quality; // --quality: checked as the window checks it; nothing is drawn here
};

// The frame times --dt takes, seconds: a shorter one would stop the game clock in float time.
constexpr float kShortestFrameSeconds = 1e-6f;
constexpr float kLongestFrameSeconds = 1.0f;
// The depths --depth-limit takes, km.
constexpr float kShallowestDepthLimitKm = 0.001f;
constexpr float kDeepestDepthLimitKm = 1000.0f;

// The usage line printed after a bad option and for --help.
const char* headlessUsage();

// Parses the command line; on a bad option writes the reason to `error` and returns false.
bool parseHeadlessOptions(int argc, char** argv, HeadlessOptions& options, std::string& error);
// Runs the scene and the script; returns the process exit code (0 ok, 1 scene failed, 2 bad input: a
// scene file too large or unreadable, a script that cannot be read or has a bad or overlong line).
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);
// The script the demo runs: enter the game, walk, jump, look around, pause, resume.
const char* demoScript();
} // namespace deepshaft
