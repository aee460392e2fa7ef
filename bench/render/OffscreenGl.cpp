/*
 * Makes a window and renderer pair on the first request for a set of settings, then returns that
 * same entry, failed or not.
 */
#include "OffscreenGl.h"

#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>

namespace deepshaft::bench
{
OffscreenGl& offscreenGl(const char* title, int msaaSamples, int width, int height)
{
    static std::map<std::tuple<std::string, int, int, int>, OffscreenGl> opened;
    // Map nodes don't move, so references returned earlier survive later insertions.
    OffscreenGl& gl = opened[{title, msaaSamples, width, height}];
    // A failure is not retried. If only the renderer failed, the window is still set, so callers
    // must test the renderer.
    if (gl.window != nullptr || !gl.error.empty())
        return gl;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.title = title;
    settings.vsync = false;
    settings.msaaSamples = msaaSamples;
    settings.width = width;
    settings.height = height;
    auto window = SdlWindow::create(settings);
    if (!window)
    {
        gl.error = window.error();
        return gl;
    }
    gl.window = std::move(window.value());
    auto renderer = GlRenderer::create();
    if (!renderer)
    {
        gl.error = renderer.error();
        return gl;
    }
    gl.renderer = std::move(renderer.value());
    return gl;
}
} // namespace deepshaft::bench
