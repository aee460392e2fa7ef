#include "app/HeadlessRunner.h"

#include "app/GameRuntime.h"
#include "app/ScriptedInput.h"
#include "app/StateSnapshot.h"
#include "platform/io/DefaultDataFolder.h"
#include "player/PlayerController.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace deepshaft
{
namespace
{
bool parseNumber(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end != nullptr && *end == '\0' && std::isfinite(value);
}

// One script command; false (with a message) stops the run with exit code 2.
struct ScriptRunner
{
    GameRuntime& runtime;
    ScriptedInput input;
    float dt;
    std::ostream& out;
    std::ostream& err;

    void frames(long long count)
    {
        for (long long i = 0; i < count && !runtime.scene().quitRequested(); ++i)
            runtime.frame(dt);
    }

    bool fail(int lineNumber, const std::string& message)
    {
        err << "script line " << lineNumber << ": " << message << "\n";
        return false;
    }

    bool run(const std::string& line, int lineNumber)
    {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command;
        if (!(words >> command))
            return true; // blank or comment
        std::vector<std::string> args;
        for (std::string a; words >> a;)
            args.push_back(a);
        auto numbers = [&](std::size_t count, std::vector<double>& values) {
            if (args.size() != count)
                return false;
            values.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                if (!parseNumber(args[i], values[i]))
                    return false;
            return true;
        };
        std::vector<double> v;
        if (command == "tap" || command == "jump")
        {
            const std::string name = command == "jump" ? "JumpButton" : (args.size() == 1 ? args[0] : "");
            if ((command == "tap" && args.size() != 1) || (command == "jump" && !args.empty()))
                return fail(lineNumber, command == "tap" ? "usage: tap NAME" : "usage: jump");
            if (!input.tap(name))
                return fail(lineNumber, "no widget object named '" + name + "'");
            frames(1);
        }
        else if (command == "stick")
        {
            if (!numbers(2, v) || std::abs(v[0]) > 1.0 || std::abs(v[1]) > 1.0)
                return fail(lineNumber, "usage: stick H V (each -1 to 1)");
            if (!input.stick(static_cast<float>(v[0]), static_cast<float>(v[1])))
                return fail(lineNumber, "the scene has no 'Joystick'");
        }
        else if (command == "drag")
        {
            if (!numbers(2, v))
                return fail(lineNumber, "usage: drag DX DY");
            if (!input.drag(static_cast<float>(v[0]), static_cast<float>(v[1]), dt))
                return fail(lineNumber, "the scene has no 'TouchField'");
        }
        else if (command == "wait")
        {
            if (!numbers(1, v) || v[0] < 0.0 || v[0] > 1e6)
                return fail(lineNumber, "usage: wait SECONDS");
            frames(std::llround(v[0] / dt));
        }
        else if (command == "frames")
        {
            if (!numbers(1, v) || v[0] < 0.0 || v[0] > 1e8 || v[0] != std::floor(v[0]))
                return fail(lineNumber, "usage: frames N");
            frames(static_cast<long long>(v[0]));
        }
        else if (command == "teleport")
        {
            if (!numbers(3, v))
                return fail(lineNumber, "usage: teleport X Y Z");
            if (PlayerController::instance == nullptr)
                return fail(lineNumber, "the scene has no player");
            PlayerController::instance->object().transform().setWorldPosition(
                {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])});
        }
        else if (command == "state")
        {
            if (!args.empty())
                return fail(lineNumber, "usage: state");
            out << stateSnapshot(runtime.scene()) << std::endl;
        }
        else
        {
            return fail(lineNumber, "unknown command '" + command + "'");
        }
        return true;
    }
};
} // namespace

const char* demoScript()
{
    return "# Demo: enter the game, walk off the start floor, jump, look around, pause and resume.\n"
           "state\n"
           "tap PlayButton\n"
           "stick 0 1\n"
           "wait 2\n"
           "jump\n"
           "wait 1\n"
           "drag 120 0\n"
           "stick 1 0\n"
           "wait 2\n"
           "stick 0 0\n"
           "state\n"
           "tap PauseButton\n"
           "state\n"
           "tap ResumeButton\n"
           "wait 1\n"
           "state\n";
}

bool parseHeadlessOptions(int argc, char** argv, HeadlessOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
            {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string text;
        double number = 0.0;
        if (arg == "--data-dir")
        {
            if (!value(options.dataDir))
                return false;
        }
        else if (arg == "--scene")
        {
            if (!value(options.scenePath))
                return false;
        }
        else if (arg == "--script")
        {
            if (!value(options.scriptPath))
                return false;
        }
        else if (arg == "--dt" || arg == "--frames" || arg == "--seed")
        {
            if (!value(text))
                return false;
            if (!parseNumber(text, number) || number < 0.0 || (arg == "--dt" && (number <= 0.0 || number > 1.0)) ||
                (arg != "--dt" && (number != std::floor(number) || number > 4294967295.0)))
            {
                error = "bad value for " + arg + ": '" + text + "'";
                return false;
            }
            if (arg == "--dt")
                options.frameSeconds = static_cast<float>(number);
            else if (arg == "--frames")
                options.framesAfterScript = static_cast<long long>(number);
            else
                options.seed = static_cast<std::uint32_t>(number);
        }
        else if (arg == "--demo")
        {
            options.demo = true;
        }
        else
        {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err)
{
    RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = options.dataDir.empty() ? defaultDataFolderPath() : options.dataDir;
    runtimeOptions.scenePath = options.scenePath;
    runtimeOptions.seed = options.seed;
    GameRuntime runtime(runtimeOptions);
    runtime.log().setSink([&out](const LogLine& line) { out << formatLogLine(line) << "\n"; });
    if (!runtime.start())
    {
        err << "deepshaft-headless: the scene could not be loaded (see the error above)\n";
        return 1;
    }

    // The script: a file, standard input, the demo, or nothing.
    std::unique_ptr<std::istream> owned;
    std::istream* script = nullptr;
    if (options.demo)
    {
        owned = std::make_unique<std::istringstream>(demoScript());
        script = owned.get();
    }
    else if (options.scriptPath == "-")
    {
        script = &std::cin;
    }
    else if (!options.scriptPath.empty())
    {
        owned = std::make_unique<std::ifstream>(options.scriptPath);
        if (!*owned)
        {
            err << "deepshaft-headless: cannot read the script '" << options.scriptPath << "'\n";
            return 2;
        }
        script = owned.get();
    }

    ScriptRunner runner{runtime, ScriptedInput(runtime), options.frameSeconds, out, err};
    if (script != nullptr)
    {
        std::string line;
        for (int lineNumber = 1; std::getline(*script, line); ++lineNumber)
        {
            if (!runner.run(line, lineNumber))
                return 2;
            if (runtime.scene().quitRequested())
                break;
        }
    }
    runner.frames(options.framesAfterScript);
    out.flush();
    return 0;
}
} // namespace deepshaft
