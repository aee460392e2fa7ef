/*
 * Runs the game from the command line without a window. parseHeadlessOptions() fills the options,
 * then runHeadless() takes the first mode that applies: help, rules, a replay, the autopilot, or a
 * script followed by extra frames. The last two share one GameRuntime, which must have started
 * before anything plays. The exit code is 0 for a finished run, 1 when the scene can't be loaded
 * or holds no game for the autopilot, and 2 for input that is refused; a replay returns its own
 * code.
 */
#include "app/HeadlessRunner.h"

#include "platform/io/DefaultDataFolder.h"

#include "app/Autopilot.h"
#include "app/GameRules.h"
#include "app/GameRuntime.h"
#include "app/ReplayPlayback.h"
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
    // The waits add up to 29.5, of which 24 come after the resume, so that a meter has time to run
    // dry. Each stick push is set back to 0 0 before the next step that should not move the
    // character. The object names must match those in the scene.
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
           " [--script FILE|-] [--replay FILE] [--seed N] [--size WxH] [--adverts instant|house] [--demo] "
           "[--autopilot] "
           "[--skill casual|careful|expert] [--depth-limit KM] [--print-rules] [--quality auto|low|medium|high] "
           "[--help]";
}

bool parseHeadlessOptions(int argc, char** argv, HeadlessOptions& options, std::string& error)
{
    // The callbacks hold `options` by reference and write straight into it, so after a failed
    // parse it may be partly filled. The words allowed for --quality come from the same table
    // parseGraphicsChoice() searches, so its result is not checked there.
    return CommandLine()
        .shared(options)
        .flag("--demo", options.demo)
        .flag("--autopilot", options.autopilot)
        .flag("--trace", options.trace)
        .flag("--print-rules", options.printRules)
        .word("--adverts", {"instant", "house"},
              [&options](const std::string& word) { options.houseAdverts = word == "house"; })
        .word("--skill", {"casual", "careful", "expert"}, [&options](const std::string& word) { options.skill = word; })
        .word("--quality", graphicsChoiceWords(),
              [&options](const std::string& word) { parseGraphicsChoice(word, options.quality); })
        .number("--dt", options.frameSeconds, kShortestFrameSeconds, kLongestFrameSeconds)
        .number("--depth-limit", options.depthLimitKm, kShallowestDepthLimitKm, kDeepestDepthLimitKm)
        .wholeNumber("--frames", options.framesAfterScript, 0, UINT32_MAX)
        .wholeNumber("--seed", options.seed)
        .text("--replay", options.replayPath)
        .parse(argc, argv, error);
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
    // Handled before a runtime is built here, since the playback function takes the options and
    // does its own run.
    if (!options.replayPath.empty())
    {
        if (options.autopilot || options.demo || !options.scriptPath.empty())
        {
            err << "deepshaft-headless: --replay plays the recording alone, without a script, the demo or the "
                   "autopilot\n";
            return 2;
        }
        return playReplayHeadless(options, out, err);
    }
    RuntimeOptions runtimeOptions;
    if (!options.scenePath.empty())
    {
        // Reading the file here lets an unreadable one end with code 2 before the data folder is
        // touched. The text is then handed on, so the recording's scene hash and the loader work
        // from the same bytes.
        Result<std::string> scene = SceneLoader::readSceneFile(options.scenePath);
        if (!scene)
        {
            err << "deepshaft-headless: " << printableText(scene.error()) << "\n";
            return 2;
        }
        runtimeOptions.sceneText = std::move(scene.value());
    }
    runtimeOptions.recordRuns = true;
    runtimeOptions.dataDir = options.dataDir.empty() ? defaultDataFolderPath() : options.dataDir;
    runtimeOptions.scenePath = options.scenePath;
    runtimeOptions.seed = options.seed;
    runtimeOptions.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    // Pacing by game time makes the adverts depend on the frames played and not on the machine's
    // speed. With None no pacing layer is put in front of the advert service.
    runtimeOptions.advertPace = options.houseAdverts ? AdvertPace::GameTime : AdvertPace::None;
    // Its destructor finishes the recording and waits for the saves, so each return below this
    // line still keeps the run.
    GameRuntime runtime(runtimeOptions);
    // Set before start(), so the reasons for a failed start reach `out` ahead of the message on
    // `err`.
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
        AutopilotSkill skill = AutopilotSkill::Expert;
        parseAutopilotSkill(options.skill, skill);
        // The skill's preset comes first, because assigning it later would overwrite the seed,
        // frame time, depth limit and trace set below.
        AutopilotSettings settings = autopilotSettingsFor(skill);
        settings.seed = options.seed;
        settings.frameSeconds = options.frameSeconds;
        settings.depthLimitKm = options.depthLimitKm;
        settings.trace = options.trace ? &err : nullptr;
        Autopilot pilot(runtime, settings);
        const AutopilotResult result = pilot.play(out);
        // An empty cause means that no run was played, so there is no result to sum up.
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
    // The demo wins when a script is given too. A script that fails returns 2 at once, without the
    // extra frames.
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
    // Also reached without a script, so --frames 600 alone plays 600 frames of the freshly loaded
    // scene.
    runner.frames(options.framesAfterScript);
    out.flush();
    return 0;
}
} // namespace deepshaft
