/*
 * Opens an SDL window with a GL ES context, reports its size in pixels and in window units, and
 * tears both down. Creation starts the video subsystem, then makes the window and leaves its
 * context current, which the GL queries after it depend on. Once video has started, a failed step
 * returns an Error and the destructor of the half-built object releases what was made.
 */
#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/GlDriverPin.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>

namespace deepshaft
{
namespace
{
const char* glString(GLenum name)
{
    // glGetString can return null, which must not reach the std::string built from this text.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "?";
}
} // namespace

SdlWindow::~SdlWindow()
{
    // The context goes before its window, and both before video stops; either may be null after a
    // failed open.
    if (context_ != nullptr)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Result<std::unique_ptr<SdlWindow>> SdlWindow::create(const WindowSettings& settings)
{
    // 1. Video subsystem: fails when there is no display and no offscreen driver.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Error{std::string("cannot start video (no display? try SDL_VIDEODRIVER=offscreen): ") + SDL_GetError()};
    // From here the object answers for the video start: an early return destroys it, and its
    // destructor quits the subsystem.
    std::unique_ptr<SdlWindow> window(new SdlWindow());

    // 2. Window and context, with multisampling when the driver offers it, else without.
    if (!window->open(settings, settings.msaaSamples) && (settings.msaaSamples <= 0 || !window->open(settings, 0)))
        return Error{std::string("cannot open a window with an OpenGL ES 3.0 context: ") + SDL_GetError()};

    // 3. Check the version actually given.
    int major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major < 3)
        return Error{std::string("the GL context is too old for the game: ") + glString(GL_VERSION)};
    // The driver's libraries are found only while loaded, so this waits until the context exists.
    keepGlDriverLoaded();
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    GLint samples = 0;
    // Reads the sample count actually granted, which can differ from the one requested.
    glGetIntegerv(GL_SAMPLES, &samples);
    window->glDescription_ = std::string(glString(GL_VERSION)) + " on " + glString(GL_RENDERER) + ", " +
                             std::to_string(samples) + "x multisampling";
    return window;
}

bool SdlWindow::open(const WindowSettings& settings, int msaaSamples)
{
    // A second try starts clean: the first may have left a window without a usable context, and
    // the attributes below affect only a window and context created after they are set.
    if (context_ != nullptr)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;

    // OpenGL ES 3.0 with a depth buffer.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples > 0 ? msaaSamples : 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (window_ == nullptr)
        return false;
    context_ = SDL_GL_CreateContext(window_);
    return context_ != nullptr && SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0;
}

glm::ivec2 SdlWindow::drawableSize() const
{
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::windowSize() const
{
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::vec2 SdlWindow::pixelScale() const
{
    // A zero window size counts as 1 to keep the division finite. A 1280 x 720 window with a 2560
    // x 1440 drawable gives 2 on both axes.
    const glm::vec2 window = glm::max(glm::vec2(windowSize()), glm::vec2(1.0f));
    return glm::vec2(drawableSize()) / window;
}

void SdlWindow::makeCurrent()
{
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void SdlWindow::swap()
{
    SDL_GL_SwapWindow(window_);
}
} // namespace deepshaft
