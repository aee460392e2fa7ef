// deepshaft-render-demo: draws a sample frame through the real window and renderer, so the
// drawing pipeline can be looked at without the game.
//   deepshaft-render-demo [--size WxH] [--frames N] [--screenshot FILE.png] [--sound]
// With --screenshot it draws N frames (default 3), saves the last one and exits; otherwise it runs
// until the window is closed (or N frames). --sound plays each synthesized effect once.
#include "platform/audio/ClipSynthesizer.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlScreenshot.h"
#include "platform/sdl/DemoFrames.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// The defaults hold for each option that is not given on the command line.
struct DemoOptions
{
    int width = 1280;
    int height = 720;
    int frames = -1; // -1: until the window closes
    std::string screenshot;
    bool sound = false;
};

// Returns false at the first argument it cannot use. The options may then be partly filled in, so
// the caller must not go on with them.
bool parseOptions(int argc, char** argv, DemoOptions& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // A flag that needs a value but comes last fails its own test and falls through to the
        // final else, so it is refused like an unknown argument.
        const bool hasValue = i + 1 < argc;
        if (arg == "--size" && hasValue)
        {
            // Both numbers must convert: "1280x720" gives 2, while "1280" gives 1 and is refused.
            // Each side must lie in 1 to 8192.
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0 || options.width > 8192 || options.height > 8192)
                return false;
        }
        else if (arg == "--frames" && hasValue)
        {
            char* end = nullptr;
            options.frames = static_cast<int>(std::strtol(argv[++i], &end, 10));
            // strtol leaves end at the first character it did not use, so "12a" stops at the a and
            // is refused. An empty value gives 0 and fails the second test.
            if (*end != '\0' || options.frames <= 0)
                return false;
        }
        else if (arg == "--screenshot" && hasValue)
            options.screenshot = argv[++i];
        else if (arg == "--sound")
            options.sound = true;
        else
            return false;
    }
    // The screenshot is taken on the last frame, so the run needs an end. A count given with
    // --frames is kept, whichever option came first.
    if (!options.screenshot.empty() && options.frames < 0)
        options.frames = 3;
    return true;
}
} // namespace

// Exits with 2 for a bad command line, 1 for a failure in the window, renderer, screenshot or GL,
// and 0 otherwise.
int main(int argc, char** argv)
{
    using namespace deepshaft;
    DemoOptions options;
    if (!parseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: %s [--size WxH] [--frames N] [--screenshot FILE.png] [--sound]\n", argv[0]);
        return 2;
    }

    WindowSettings settings;
    settings.title = "Deepshaft render demo";
    settings.width = options.width;
    settings.height = options.height;
    // The window comes before the renderer because GL calls need its current context. Locals are
    // destroyed in reverse order, so the renderer also goes before the context does.
    auto window = SdlWindow::create(settings);
    if (!window)
    {
        std::fprintf(stderr, "deepshaft-render-demo: %s\n", window.error().c_str());
        return 1;
    }
    std::printf("info: %s\n", window.value()->glDescription().c_str());
    auto renderer = GlRenderer::create();
    if (!renderer)
    {
        std::fprintf(stderr, "deepshaft-render-demo: %s\n", renderer.error().c_str());
        return 1;
    }

    // Missing sound does not end the demo; the reason is printed only when --sound asked for it.
    SdlAudioDevice audio(ClipBank::withSynthesizedClips());
    if (options.sound && !audio.isOpen())
        std::printf("info: %s\n", audio.openError().c_str());

    const Uint64 start = SDL_GetTicks64();
    int nextSound = 0;
    bool running = true;
    // A quit event clears running, but the frame in progress is still drawn and shown before the
    // loop ends.
    for (int frame = 0; running && (options.frames < 0 || frame < options.frames); ++frame)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
        {
            if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE))
                running = false;
        }
        const float seconds = static_cast<float>(SDL_GetTicks64() - start) / 1000.0f;
        // At most one sound starts per frame, 1.6 seconds apart on the clock: the first at 0, the
        // second at 1.6, the third at 3.2. A run that ends sooner leaves the rest unplayed.
        if (options.sound && nextSound < static_cast<int>(kAllSynthSounds.size()) && seconds >= 1.6f * nextSound)
            audio.playOnce(synthSoundName(kAllSynthSounds[static_cast<std::size_t>(nextSound++)]));

        // Asked anew each frame, and in pixels, so the picture follows a resize and high-DPI
        // scaling.
        const glm::ivec2 size = window.value()->drawableSize();
        renderer.value()->render(makeDemoFrame(size.x, size.y, seconds));
        const bool last = options.frames > 0 && frame == options.frames - 1;
        if (last && !options.screenshot.empty())
        {
            // The capture must come before the swap, after which the back buffer's contents are
            // undefined.
            if (auto written = writePng(captureFramebuffer(size.x, size.y), options.screenshot); !written)
            {
                std::fprintf(stderr, "deepshaft-render-demo: %s\n", written.error().c_str());
                return 1;
            }
            const RenderStats& stats = renderer.value()->lastStats();
            std::printf("info: wrote %s (%dx%d, %d draw calls, %d meshes, %d culled, %d UI quads)\n",
                        options.screenshot.c_str(), size.x, size.y, stats.drawCalls, stats.meshesDrawn,
                        stats.meshesCulled, stats.uiQuads);
        }
        window.value()->swap();
    }
    // GL errors are looked at once, after the loop, so a run can write its screenshot and still
    // exit with 1.
    if (const std::string errors = GlRenderer::takeGlErrors(); !errors.empty())
    {
        std::fprintf(stderr, "deepshaft-render-demo: GL error %s\n", errors.c_str());
        return 1;
    }
    return 0;
}
