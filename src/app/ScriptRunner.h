// The script language of scripted runs, for the headless runner and the windowed game alike. One
// command per line: `tap NAME`, `stick H V` (the axes exactly), `touch ID X Y` (finger ID down at, or moved
// to, a window pixel from the top left), `untouch ID`, `jump`, `drag DX DY`, `wait SECONDS`, `frames N`,
// `teleport X Y Z`, `descend UNITS` (the character and the whole shaft, by whole passes of the stack), `state`
// (one JSON line), `layout` (the visible widgets as one JSON line), `summary`
// (one line for people), `#` comments. Frames run at a fixed frame time.
#pragma once
#include "platform/core/Result.h"

#include "app/ScriptedInput.h"

#include <cstddef>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <string>

namespace deepshaft
{
class GameRuntime;

// The longest script line read; a longer one stops the script with a message.
constexpr std::size_t kMaxScriptLineBytes = std::size_t{1} << 20;

// Opens a script file for reading; an error naming the path for a folder or a file that cannot be read.
Result<void> openScriptFile(const std::string& path, std::ifstream& file);

class ScriptRunner
{
  public:
    // Called after each frame that `frames` and `wait` run; returning false stops the script there.
    using FrameHook = std::function<bool()>;

    ScriptRunner(GameRuntime& runtime, float frameSeconds, std::ostream& out, std::ostream& err);

    // Runs one script line; false (with the reason and line number on `err`) for a bad command or name.
    bool run(const std::string& line, int lineNumber);
    // Runs a whole script, line by line, until its end, a quit or the hook's stop; false (with the reason
    // on `err`) at a bad line or one longer than kMaxScriptLineBytes.
    bool runAll(std::istream& script);
    // Runs the script file at `path` ("-" reads standard input) as runAll does; false also when it cannot be
    // read, with "`program`: " and the reason on `err`.
    bool runFile(const std::string& path, const char* program);
    // Runs `count` frames, fewer once the game asks to quit or the hook says stop.
    void frames(long long count);
    void setFrameHook(FrameHook hook) { hook_ = std::move(hook); }
    // The hook asked to stop.
    bool stopped() const { return stopped_; }
    float frameSeconds() const { return dt_; }

  private:
    bool fail(int lineNumber, const std::string& message);
    void descendWithShaft(float units);

    GameRuntime& runtime_;
    ScriptedInput input_;
    float dt_;
    std::ostream& out_;
    std::ostream& err_;
    FrameHook hook_;
    bool stopped_ = false;
};
} // namespace deepshaft
