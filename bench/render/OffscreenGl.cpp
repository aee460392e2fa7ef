#include "OffscreenGl.h"

#include <cstdlib>
#include <map>
#include <utility>

namespace deepshaft::bench
{
OffscreenGl& offscreenGl(const char* title, int msaaSamples)
{
    static std::map<std::pair<std::string, int>, OffscreenGl> opened;
    OffscreenGl& gl = opened[{title, msaaSamples}];
    if (gl.window != nullptr || !gl.error.empty())
        return gl;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.title = title;
    settings.vsync = false;
    settings.msaaSamples = msaaSamples;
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
