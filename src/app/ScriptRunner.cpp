/*
 * Reads a script one line at a time and turns each command into pointer input, frames, player
 * moves or printed lines. runFile picks the source and hands it to runAll, which passes each line
 * to run; run splits it into words, checks them and acts. Stick and touch only hand over input, so
 * a later wait or frames command plays it out, while tap, jump and drag run frames of their own. A
 * bad line returns false up the chain and ends the script, whereas a quit or a stop from the hook
 * ends it with true.
 */
#include "app/ScriptRunner.h"

#include "app/GameRuntime.h"
#include "app/LayoutReport.h"
#include "app/PlainNumber.h"
#include "app/StateSnapshot.h"
#include "player/PlayerController.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <sstream>
#include <vector>

namespace deepshaft
{
namespace
{
// A double, so the parsed number is compared before it is cast to int.
constexpr double kMaxScriptFinger = 99.0;
} // namespace

Result<void> openScriptFile(const std::string& path, std::ifstream& file)
{
    std::error_code ec;
    // Some platforms open a folder as a stream without complaint, so it is ruled out first. With
    // the error code the test does not throw, and a missing path falls through to the open below.
    if (std::filesystem::is_directory(path, ec))
        return Error{"cannot read the script '" + path + "': it is a folder"};
    // Binary mode leaves line ends as they are; a carriage return before the newline is later
    // skipped as white space when run splits the words.
    file.open(path, std::ios::binary);
    if (!file)
        return Error{"cannot read the script '" + path + "'"};
    return {};
}

namespace
{
enum class LineRead
{
    Line,
    End,
    TooLong
};

// One line without its end; a line longer than the limit is not read further.
LineRead readLine(std::istream& in, std::string& line)
{
    // Reads from the stream buffer byte by byte, so the limit holds while the line grows and an
    // endless line cannot fill memory.
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    for (;;)
    {
        const int c = buffer->sbumpc();
        // A last line without a newline still counts as a line; the call after it meets the end
        // with nothing collected and reports End.
        if (c == std::char_traits<char>::eof())
            return line.empty() ? LineRead::End : LineRead::Line;
        if (c == '\n')
            return LineRead::Line;
        // Tested after the newline and before the append, so exactly 1048576 bytes followed by a
        // newline pass. One byte more gives TooLong with the rest of the line unread, so the
        // caller must stop there.
        if (line.size() == kMaxScriptLineBytes)
            return LineRead::TooLong;
        line += static_cast<char>(c);
    }
}
} // namespace

bool ScriptRunner::runAll(std::istream& script)
{
    std::string line;
    for (int lineNumber = 1;; ++lineNumber)
    {
        const LineRead read = readLine(script, line);
        if (read == LineRead::End)
            return true;
        if (read == LineRead::TooLong)
            return fail(lineNumber, "longer than " + std::to_string(kMaxScriptLineBytes >> 20) +
                                        " MiB; a script line is one short command");
        if (!run(line, lineNumber))
            return false;
        // Checked after each line, because the frames a command ran may have brought the quit or
        // the stop; the lines that follow are then left unread.
        if (runtime_.scene().quitRequested() || stopped_)
            return true;
    }
}

bool ScriptRunner::runFile(const std::string& path, const char* program)
{
    if (path == "-")
        return runAll(std::cin);
    std::ifstream file;
    if (const Result<void> opened = openScriptFile(path, file); !opened)
    {
        err_ << program << ": " << printableText(opened.error()) << "\n";
        return false;
    }
    return runAll(file);
}

ScriptRunner::ScriptRunner(GameRuntime& runtime, float frameSeconds, std::ostream& out, std::ostream& err)
    : runtime_(runtime), input_(runtime), dt_(frameSeconds), out_(out), err_(err)
{
}

void ScriptRunner::frames(long long count)
{
    // Quit and stop are tested before each frame, the hook after it, so the frame on which the
    // hook says stop has been played. Nothing resets stopped_, so later calls run no frames.
    for (long long i = 0; i < count && !runtime_.scene().quitRequested() && !stopped_; ++i)
    {
        runtime_.frame(dt_);
        if (hook_ && !hook_())
            stopped_ = true;
    }
}

void ScriptRunner::descendWithShaft(float units)
{
    // Whole passes of the stack (8 platforms, 30 apart) keep its layout: every platform, the bounds with the walls
    // and the fog move by the same drop, as if the character had walked down that many passes.
    constexpr float kStackHeight = 240.0f;
    // With 500 units, 500 / 240 rounds down to 2 passes and the drop is 480; anything under 240
    // gives a drop of 0 and moves nothing.
    const float drop = std::floor(units / kStackHeight) * kStackHeight;
    Scene& scene = runtime_.scene();
    auto lower = [drop](SceneObject o)
    {
        Transform& t = o.transform();
        t.setWorldPosition(t.worldPosition() - glm::vec3(0.0f, drop, 0.0f));
    };
    // Names the scene does not have are skipped, so fewer platforms are no error.
    for (int i = 1; i <= 16; ++i)
        if (SceneObject platform = scene.find("Platform" + std::to_string(i)))
            lower(platform);
    for (const char* name : {"Limits", "GroundFog"})
        if (SceneObject o = scene.find(name))
            lower(o);
    // Uses the player without a check; the caller must have made sure that there is one.
    lower(PlayerController::instance->object());
}

// The result is false every time, so a caller can report and leave with one return.
bool ScriptRunner::fail(int lineNumber, const std::string& message)
{
    err_ << "script line " << lineNumber << ": " << printableText(message) << "\n";
    return false;
}

bool ScriptRunner::run(const std::string& line, int lineNumber)
{
    // A '#' anywhere starts the comment, even inside a word; without one, find gives npos and
    // substr keeps the whole line.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string command;
    if (!(words >> command))
        return true; // blank or comment
    std::vector<std::string> args;
    for (std::string a; words >> a;)
        args.push_back(a);
    // A number a float cannot hold names itself in the message; any other wrong argument gives the usage.
    std::string numberFault;
    // Succeeds only with exactly `count` words that all read as numbers. Callers put it first in
    // their || chains, since v has elements to index only once it has returned true.
    auto numbers = [&](std::size_t count, std::vector<double>& values)
    {
        if (args.size() != count)
            return false;
        values.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            if (const NumberRead read = readPlainNumber(args[i], values[i]); read != NumberRead::Number)
            {
                if (read != NumberRead::NotPlainDecimal)
                    numberFault = numberProblem(read, args[i]) + "; ";
                return false;
            }
        return true;
    };
    auto usage = [&](const std::string& text) { return fail(lineNumber, numberFault + text); };
    std::vector<double> v;
    if (command == "tap" || command == "jump")
    {
        // A jump is a tap on "JumpButton". A tap with the wrong number of words gets an empty name
        // here, which the next check refuses before it is used.
        const std::string name = command == "jump" ? "JumpButton" : (args.size() == 1 ? args[0] : "");
        if ((command == "tap" && args.size() != 1) || (command == "jump" && !args.empty()))
            return fail(lineNumber, command == "tap" ? "usage: tap NAME" : "usage: jump");
        if (!input_.tap(name))
            return fail(lineNumber, "no widget object named '" + name + "'");
        // The press and the release are both queued by now; this frame runs before the next script
        // line is read.
        frames(1);
    }
    else if (command == "stick")
    {
        if (!numbers(2, v) || std::abs(v[0]) > 1.0 || std::abs(v[1]) > 1.0)
            return usage("usage: stick H V (each -1 to 1)");
        if (!input_.stick(static_cast<float>(v[0]), static_cast<float>(v[1])))
            return fail(lineNumber, "the scene has no 'Joystick'");
    }
    else if (command == "touch" || command == "untouch")
    {
        // Finger ids as a touch screen numbers them; the mouse (-1) and the keyboard's stand-ins are not fingers.
        const std::size_t count = command == "touch" ? 3 : 1;
        // The order matters: untouch reads one number, so v[1] and v[2] may be touched only when
        // count is 3. An ID of 2.5 fails the floor test, which keeps the cast to int below exact.
        if (!numbers(count, v) || v[0] != std::floor(v[0]) || v[0] < 0.0 || v[0] > kMaxScriptFinger ||
            (count == 3 && (std::abs(v[1]) > 1e6 || std::abs(v[2]) > 1e6)))
            return usage(command == "touch" ? "usage: touch ID X Y (ID 0 to 99, window pixels from the top left)"
                                            : "usage: untouch ID (ID 0 to 99)");
        const int id = static_cast<int>(v[0]);
        if (command == "touch")
            input_.touch(id, {static_cast<float>(v[1]), static_cast<float>(v[2])});
        else if (!input_.untouch(id))
            return fail(lineNumber, "finger " + std::to_string(id) + " is not down");
    }
    else if (command == "drag")
    {
        if (!numbers(2, v))
            return usage("usage: drag DX DY");
        // Runs its three frames straight on the runtime, so the frame hook is not called for them.
        if (!input_.drag(static_cast<float>(v[0]), static_cast<float>(v[1]), dt_))
            return fail(lineNumber, "the scene has no 'TouchField'");
    }
    else if (command == "wait")
    {
        if (!numbers(1, v) || v[0] < 0.0 || v[0] > 1e6)
            return usage("usage: wait SECONDS");
        // Rounds to the nearest frame, because dt_ is a float: at 1/60 s, 0.5 / dt_ comes to just
        // under 30, which truncation would make 29. A wait shorter than half a frame runs none.
        frames(std::llround(v[0] / dt_));
    }
    else if (command == "frames")
    {
        if (!numbers(1, v) || v[0] < 0.0 || v[0] > 1e8 || v[0] != std::floor(v[0]))
            return usage("usage: frames N");
        frames(static_cast<long long>(v[0]));
    }
    else if (command == "teleport")
    {
        if (!numbers(3, v))
            return usage("usage: teleport X Y Z");
        if (PlayerController::instance == nullptr)
            return fail(lineNumber, "the scene has no player");
        PlayerController::instance->object().transform().setWorldPosition(
            {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])});
        // Teleport and descend place the player directly instead of through input, and both drop
        // the recording afterwards.
        runtime_.dropRecording();
    }
    else if (command == "descend")
    {
        if (!numbers(1, v) || v[0] < 0.0 || v[0] > 1.0e6)
            return usage("usage: descend UNITS (0 to 1000000)");
        // descendWithShaft relies on this check.
        if (PlayerController::instance == nullptr)
            return fail(lineNumber, "the scene has no player");
        descendWithShaft(static_cast<float>(v[0]));
        runtime_.dropRecording();
    }
    else if (command == "state")
    {
        if (!args.empty())
            return fail(lineNumber, "usage: state");
        // endl flushes, so a program reading through a pipe gets each line at once.
        out_ << stateSnapshot(runtime_.scene()) << std::endl;
    }
    else if (command == "layout")
    {
        if (!args.empty())
            return fail(lineNumber, "usage: layout");
        out_ << layoutReport(runtime_.scene()) << std::endl;
    }
    else if (command == "summary")
    {
        if (!args.empty())
            return fail(lineNumber, "usage: summary");
        out_ << stateSummary(runtime_.scene()) << std::endl;
    }
    else
    {
        return fail(lineNumber, "unknown command '" + command + "'");
    }
    return true;
}
} // namespace deepshaft
