// The page's canvas ("#canvas") with its WebGL2 context, the browser's form of the game window: the
// GLES 3.0 renderer draws into it unchanged. Its drawing buffer follows the canvas's size on the page
// times the device pixel ratio, so a phone's screen gets one buffer pixel per device pixel.
#pragma once
#include "platform/core/Result.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace deepshaft
{
class BrowserCanvas
{
  public:
    ~BrowserCanvas();
    BrowserCanvas(const BrowserCanvas&) = delete;
    BrowserCanvas& operator=(const BrowserCanvas&) = delete;

    // Creates the WebGL2 context and makes it current; the error says why the page cannot show the game.
    static Result<std::unique_ptr<BrowserCanvas>> create();

    // Brings the drawing buffer to the canvas's current page size times the device pixel ratio; call once
    // a frame (rotating a phone or zooming changes both). True when the size changed.
    bool fitToPage();
    // The drawing buffer in pixels, what the renderer fills.
    glm::ivec2 drawableSize() const { return drawable_; }
    // The canvas on the page in CSS pixels, the units of touch and mouse positions.
    glm::vec2 pageSize() const { return page_; }

    // Phones drop a page's GL context when memory runs short or the page sits in the background. While it is
    // lost nothing can be drawn; once the browser gives it back, everything on the GPU must be made anew.
    bool contextLost() const { return lost_; }
    // True once after the context came back: the caller rebuilds its renderer.
    bool takeRestored();

    // "OpenGL ES 3.0 (WebGL 2.0 ...)" and the renderer's name, for the startup log.
    const std::string& glDescription() const { return glDescription_; }

  private:
    BrowserCanvas() = default;
    static int onContextLost(int type, const void* reserved, void* self);
    static int onContextRestored(int type, const void* reserved, void* self);

    int context_ = 0; // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    int maxSide_ = 0; // the GL's largest buffer side
    glm::ivec2 drawable_{0};
    bool lost_ = false;
    bool restored_ = false;
    glm::vec2 page_{0.0f};
    std::string glDescription_;
};

// Device pixels for a canvas of `pageSize` CSS pixels at `pixelRatio` device pixels per CSS pixel: rounded
// to whole pixels, at least one, and capped so neither side passes `maxSide` (the GL limit).
glm::ivec2 drawableSizeFor(glm::vec2 pageSize, double pixelRatio, int maxSide);
} // namespace deepshaft
