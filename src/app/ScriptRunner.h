// The script language of scripted runs, for the headless runner and the windowed game alike. One
// command per line: `tap NAME`, `stick H V`, `jump`, `drag DX DY`, `wait SECONDS`, `frames N`,
// `teleport X Y Z`, `state` (one JSON line), `layout` (the visible widgets as one JSON line), `summary`
// (one line for people), `#` comments. Frames run at a fixed frame time.
#pragma once
#include "app/ScriptedInput.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace deepshaft
{
class GameRuntime;

// Reads a whole finite number; false for text that is not one.
bool parseFiniteNumber(const std::string& text, double& value);

class ScriptRunner
{
public:
    // Called after each frame that `frames` and `wait` run; returning false stops the script there.
    using FrameHook = std::function<bool()>;

    ScriptRunner(GameRuntime& runtime, float frameSeconds, std::ostream& out, std::ostream& err);

    // Runs one script line; false (with the reason and line number on `err`) for a bad command or name.
    bool run(const std::string& line, int lineNumber);
    // Runs `count` frames, fewer once the game asks to quit or the hook says stop.
    void frames(long long count);
    void setFrameHook(FrameHook hook) { hook_ = std::move(hook); }
    // The hook asked to stop.
    bool stopped() const { return stopped_; }
    float frameSeconds() const { return dt_; }

private:
    bool fail(int lineNumber, const std::string& message);

    GameRuntime& runtime_;
    ScriptedInput input_;
    float dt_;
    std::ostream& out_;
    std::ostream& err_;
    FrameHook hook_;
    bool stopped_ = false;
};
} // namespace deepshaft
