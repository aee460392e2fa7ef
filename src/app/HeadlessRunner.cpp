#include "app/HeadlessRunner.h"

#include "platform/io/DefaultDataFolder.h"

#include "app/Autopilot.h"
#include "app/GameOptions.h"
#include "app/GameRules.h"
#include "app/GameRuntime.h"
#include "app/ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace deepshaft
{
const char* demoScript()
{
    return "# Demo: enter the game, walk off the start floor, jump, look around, pause and resume,\n"
           "# then stand still until a meter runs dry and the run ends.\n"
           "summary\n"
           "tap PlayButton\n"
           "summary\n"
           "stick 0 1\n"
           "wait 0.5\n"
           "stick 0 0\n"
           "wait 2\n"
           "summary\n"
           "jump\n"
           "wait 1\n"
           "drag 120 0\n"
           "stick 1 0\n"
           "wait 1\n"
           "stick 0 0\n"
           "wait 1\n"
           "summary\n"
           "tap PauseButton\n"
           "frames 1\n"
           "summary\n"
           "tap ResumeButton\n"
           "wait 12\n"
           "summary\n"
           "wait 12\n"
           "summary\n";
}

const char* headlessUsage()
{
    return "usage: deepshaft-headless [--data-dir DIR] [--scene PATH] [--dt SECONDS] [--frames N]"
           " [--script FILE|-] [--seed N] [--size WxH] [--adverts instant|house] [--demo] [--autopilot] [--depth-limit "
           "KM] [--print-rules] "
           "[--help]";
}

bool parseHeadlessOptions(int argc, char** argv, HeadlessOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        auto value = [&](std::string& into)
        {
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
            if (!parseFiniteNumber(text, number) || number < 0.0 ||
                (arg == "--dt" && (number <= 0.0 || number > 1.0)) ||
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
        else if (arg == "--size")
        {
            if (!value(text))
                return false;
            if (!parseScreenSize(text, options.width, options.height))
            {
                error = "bad value for --size: '" + text + "' (want WxH, each 1 to 8192)";
                return false;
            }
        }
        else if (arg == "--adverts")
        {
            if (!value(text))
                return false;
            if (text != "instant" && text != "house")
            {
                error = "bad value for --adverts: '" + text + "' (want instant or house)";
                return false;
            }
            options.houseAdverts = text == "house";
        }
        else if (arg == "--demo")
        {
            options.demo = true;
        }
        else if (arg == "--autopilot")
        {
            options.autopilot = true;
        }
        else if (arg == "--trace")
        {
            options.trace = true;
        }
        else if (arg == "--depth-limit")
        {
            if (!value(text))
                return false;
            if (!parseFiniteNumber(text, number) || number <= 0.0 || number > 1000.0)
            {
                error = "bad value for --depth-limit: '" + text + "'";
                return false;
            }
            options.depthLimitKm = static_cast<float>(number);
        }
        else if (arg == "--print-rules")
        {
            options.printRules = true;
        }
        else if (arg == "--help" || arg == "-h")
        {
            options.help = true;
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
    if (options.help)
    {
        out << headlessUsage() << "\n";
        return 0;
    }
    if (options.printRules)
    {
        out << gameRulesJson() << "\n";
        return 0;
    }
    if (!options.scenePath.empty())
        if (const Result<std::string> scene = SceneLoader::readSceneFile(options.scenePath); !scene)
        {
            err << "deepshaft-headless: " << printableText(scene.error()) << "\n";
            return 2;
        }

    RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = options.dataDir.empty() ? defaultDataFolderPath() : options.dataDir;
    runtimeOptions.scenePath = options.scenePath;
    runtimeOptions.seed = options.seed;
    runtimeOptions.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    runtimeOptions.advertPace = options.houseAdverts ? AdvertPace::GameTime : AdvertPace::None;
    GameRuntime runtime(runtimeOptions);
    runtime.log().setSink([&out](const LogLine& line) { out << formatLogLine(line) << "\n"; });
    if (!runtime.start())
    {
        err << "deepshaft-headless: the scene could not be loaded (see the error above)\n";
        return 1;
    }

    if (options.autopilot)
    {
        if (options.demo || !options.scriptPath.empty())
        {
            err << "deepshaft-headless: --autopilot plays on its own, without a script or the demo\n";
            return 2;
        }
        AutopilotSettings settings;
        settings.seed = options.seed;
        settings.frameSeconds = options.frameSeconds;
        settings.depthLimitKm = options.depthLimitKm;
        settings.trace = options.trace ? &err : nullptr;
        Autopilot pilot(runtime, settings);
        const AutopilotResult result = pilot.play(out);
        if (result.cause.empty())
        {
            err << "deepshaft-headless: the scene has no game for the autopilot to play\n";
            return 1;
        }
        out << autopilotSummary(options.seed, result) << "\n";
        out.flush();
        return 0;
    }

    // The script: the demo, a file or standard input, or nothing.
    ScriptRunner runner(runtime, options.frameSeconds, out, err);
    if (options.demo)
    {
        std::istringstream demo(demoScript());
        if (!runner.runAll(demo))
            return 2;
    }
    else if (!options.scriptPath.empty() && !runner.runFile(options.scriptPath, "deepshaft-headless"))
    {
        return 2;
    }
    runner.frames(options.framesAfterScript);
    out.flush();
    return 0;
}
} // namespace deepshaft
