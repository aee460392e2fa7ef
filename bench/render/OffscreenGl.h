// The offscreen window and GL renderer the render benchmarks draw into (SDL_VIDEODRIVER=offscreen unless
// set otherwise). Opened once per title, multisampling and size and kept for every run; the renderer goes first.
#pragma once
#include "platform/render/gl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include <memory>
#include <string>

namespace deepshaft::bench
{
struct OffscreenGl
{
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string error; // why the window or renderer could not be made
};

// The shared window and renderer for these settings; on failure `renderer` is null and `error` says why.
OffscreenGl& offscreenGl(const char* title, int msaaSamples, int width = 1280, int height = 720);
} // namespace deepshaft::bench
