// The game window: an SDL2 window with an OpenGL ES 3.0 context, resizable and high-DPI aware,
// 1280 x 720 landscape unless told otherwise. Runs headless with SDL_VIDEODRIVER=offscreen.
#pragma once
#include "platform/core/Result.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace deepshaft
{
struct WindowSettings
{
    std::string title = "Deepshaft";
    int width = 1280; // window units (points), before high-DPI scaling
    int height = 720; // window units (points)
    bool resizable = true;
    bool vsync = true;   // wait for the display between frames (off for benchmarks)
    int msaaSamples = 4; // multisampling for smooth edges; 0 for none. Falls back to none if refused.
};

class SdlWindow
{
  public:
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and makes its GL context current. The error says what failed and why
    // (no video driver, no GLES 3.0 context), for a clear message before the program exits.
    static Result<std::unique_ptr<SdlWindow>> create(const WindowSettings& settings);

    // Drawable size in pixels (larger than the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    // Window size in window units, the units of SDL mouse events.
    glm::ivec2 windowSize() const;
    // Pixels per window unit along x and y, to bring mouse positions into drawable pixels.
    glm::vec2 pixelScale() const;
    void swap();
    // Makes this window's GL context current again (only needed with several windows).
    void makeCurrent();

    // "OpenGL ES 3.2 Mesa ..." and the renderer name, for the startup log.
    const std::string& glDescription() const { return glDescription_; }
    SDL_Window* handle() const { return window_; }

  private:
    SdlWindow() = default;
    // Sets the GL attributes and opens the window with its context; false with SDL's error on failure.
    bool open(const WindowSettings& settings, int msaaSamples);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    std::string glDescription_;
};
} // namespace deepshaft
