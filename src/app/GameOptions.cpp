#include "app/GameOptions.h"

#include "app/CommandLine.h"

namespace deepshaft
{
const char* gameUsage()
{
    return "usage: deepshaft [--data-dir DIR] [--scene PATH] [--script FILE] [--frames N] [--size WxH]"
           " [--screenshot FILE.png] [--render-scale F] [--help]";
}

bool parseGameOptions(int argc, char** argv, GameOptions& options, std::string& error)
{
    return CommandLine()
        .flag("--help", options.help, "-h")
        .text("--data-dir", options.dataDir)
        .text("--scene", options.scenePath)
        .text("--script", options.scriptPath)
        .text("--screenshot", options.screenshot)
        .size("--size", options.width, options.height)
        .number("--render-scale", options.renderScale, kSmallestRenderScale, kLargestRenderScale)
        .wholeNumber("--frames", options.frames, 0, kLargestFrameCount)
        .parse(argc, argv, error);
}
} // namespace deepshaft
