/*
 * Turns the game's command line into GameOptions in one pass from left to right, stopping at the
 * first bad argument with a reason in `error`. Options before the bad one stay written, so a
 * caller must drop the struct on false. A repeated option overwrites the earlier value.
 * parseScreenSize also serves the headless runner's --size.
 */
#include "app/GameOptions.h"

#include "app/ScriptRunner.h"

#include <cmath>
#include <cstdio>

namespace deepshaft
{
namespace
{
constexpr int kLargestWindow = 8192; // window units along either side
} // namespace

bool parseScreenSize(const std::string& text, int& width, int& height)
{
    int w = 0, h = 0;
    char tail = '\0';
    // The %c catches leftovers: "1280x720" fills two fields, "1280x720p" fills three and is
    // refused.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2)
        return false;
    if (w <= 0 || h <= 0 || w > kLargestWindow || h > kLargestWindow)
        return false;
    width = w;
    height = h;
    return true;
}

const char* gameUsage()
{
    return "usage: deepshaft [--data-dir DIR] [--scene PATH] [--script FILE] [--frames N] [--size WxH]"
           " [--screenshot FILE.png] [--render-scale F] [--help]";
}

bool parseGameOptions(int argc, char** argv, GameOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
        {
            options.help = true;
            continue;
        }
        // Names are checked before a value is taken, so a misspelt last option is reported as
        // unknown, and the final else below can only be --frames.
        if (arg != "--data-dir" && arg != "--scene" && arg != "--script" && arg != "--frames" && arg != "--size" &&
            arg != "--screenshot" && arg != "--render-scale")
        {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (i + 1 >= argc)
        {
            error = arg + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: "--scene --help" sets the path to
        // "--help".
        const std::string value = argv[++i];
        if (arg == "--data-dir")
            options.dataDir = value;
        else if (arg == "--scene")
            options.scenePath = value;
        else if (arg == "--script")
            options.scriptPath = value;
        else if (arg == "--screenshot")
            options.screenshot = value;
        else if (arg == "--size")
        {
            if (!parseScreenSize(value, options.width, options.height))
            {
                error = "bad value for --size: '" + value + "' (want WxH, each 1 to 8192)";
                return false;
            }
        }
        else if (arg == "--render-scale")
        {
            double number = 0.0;
            if (!parseFiniteNumber(value, number) || number < kSmallestRenderScale || number > kLargestRenderScale)
            {
                error = "bad value for --render-scale: '" + value + "' (want a number from 0.25 to 1)";
                return false;
            }
            options.renderScale = static_cast<float>(number);
        }
        else
        {
            double number = 0.0;
            // Negative counts are refused, so the default -1 (no limit) can't be typed; 2.5 fails
            // because its floor is 2.
            if (!parseFiniteNumber(value, number) || number < 0.0 || number != std::floor(number) || number > 1e9)
            {
                error = "bad value for --frames: '" + value + "'";
                return false;
            }
            options.frames = static_cast<long long>(number);
        }
        // Catches an empty path, which would otherwise read as the option not being given.
        if (value.empty())
        {
            error = arg + " needs a value";
            return false;
        }
    }
    return true;
}
} // namespace deepshaft
