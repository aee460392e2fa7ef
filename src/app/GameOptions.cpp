/*
 * Declares each command-line option beside the field it fills and leaves checking and storing to
 * one parse call.
 */
#include "app/GameOptions.h"

namespace deepshaft
{
const char* gameUsage()
{
    return "usage: deepshaft [--data-dir DIR] [--scene PATH] [--script FILE] [--frames N] [--size WxH]"
           " [--screenshot FILE.png] [--render-scale F] [--quality auto|low|medium|high] [--replay FILE] [--help]";
}

bool parseGameOptions(int argc, char** argv, GameOptions& options, std::string& error)
{
    // Both unset defaults lie outside what can be typed: --frames starts at 0, so -1 means not
    // given, and --render-scale at 0.25, so 0 does.
    return CommandLine()
        .shared(options)
        .text("--screenshot", options.screenshot)
        .text("--replay", options.replayPath)
        .number("--render-scale", options.renderScale, kSmallestRenderScale, kLargestRenderScale)
        .word("--quality", graphicsChoiceWords(),
              [&options](const std::string& word) { parseGraphicsChoice(word, options.quality); })
        .wholeNumber("--frames", options.frames, 0, kLargestFrameCount)
        .parse(argc, argv, error);
}
} // namespace deepshaft
