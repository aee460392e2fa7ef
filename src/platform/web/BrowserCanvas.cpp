#include "platform/web/BrowserCanvas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <emscripten/html5.h>

namespace deepshaft
{
namespace
{
constexpr const char* kCanvas = "#canvas";

const char* glString(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "?";
}
} // namespace

glm::ivec2 drawableSizeFor(glm::vec2 pageSize, double pixelRatio, int maxSide)
{
    const double ratio = std::isfinite(pixelRatio) && pixelRatio > 0.0 ? pixelRatio : 1.0;
    double w = std::max(1.0, std::round(static_cast<double>(pageSize.x) * ratio));
    double h = std::max(1.0, std::round(static_cast<double>(pageSize.y) * ratio));
    // Keep the shape when a side is too long for the GL (a huge desktop window on a dense screen).
    const double longest = std::max(w, h);
    if (maxSide > 0 && longest > maxSide)
    {
        const double shrink = maxSide / longest;
        w = std::max(1.0, std::floor(w * shrink));
        h = std::max(1.0, std::floor(h * shrink));
    }
    return {static_cast<int>(w), static_cast<int>(h)};
}

BrowserCanvas::~BrowserCanvas()
{
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    if (context_ > 0)
        emscripten_webgl_destroy_context(context_);
}

int BrowserCanvas::onContextLost(int /*type*/, const void* /*reserved*/, void* self)
{
    static_cast<BrowserCanvas*>(self)->lost_ = true;
    // Handled: the browser may give the context back later (without this it never does).
    return EM_TRUE;
}

int BrowserCanvas::onContextRestored(int /*type*/, const void* /*reserved*/, void* self)
{
    auto* canvas = static_cast<BrowserCanvas*>(self);
    canvas->lost_ = false;
    canvas->restored_ = true;
    return EM_TRUE;
}

bool BrowserCanvas::takeRestored()
{
    if (!restored_)
        return false;
    restored_ = false;
    // The buffer's size and the current context are the canvas's again, as at the start.
    emscripten_webgl_make_context_current(context_);
    drawable_ = {0, 0};
    fitToPage();
    return true;
}

Result<std::unique_ptr<BrowserCanvas>> BrowserCanvas::create()
{
    std::unique_ptr<BrowserCanvas> canvas(new BrowserCanvas());

    // 1. WebGL2 with a depth buffer. Multisampling only on low-density screens: at two or more device
    //    pixels per CSS pixel the edges are already fine, and a phone's GPU is better spent elsewhere.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0)
        return Error{"this browser gives the page no WebGL 2 context (error " + std::to_string(context) + ")"};
    canvas->context_ = context;
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS)
        return Error{"the page's WebGL 2 context cannot be made current"};

    // 2. Losing the context and getting it back.
    emscripten_set_webglcontextlost_callback(kCanvas, canvas.get(), EM_FALSE, &BrowserCanvas::onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, canvas.get(), EM_FALSE, &BrowserCanvas::onContextRestored);

    // 3. The drawing buffer at the page's size.
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &canvas->maxSide_);
    canvas->fitToPage();
    canvas->glDescription_ = std::string(glString(GL_VERSION)) + " on " + glString(GL_RENDERER);
    return canvas;
}

bool BrowserCanvas::fitToPage()
{
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    page_ = glm::max(glm::vec2(static_cast<float>(cssWidth), static_cast<float>(cssHeight)), glm::vec2(1.0f));

    const glm::ivec2 wanted = drawableSizeFor(page_, emscripten_get_device_pixel_ratio(), maxSide_);
    if (wanted == drawable_)
        return false;
    emscripten_set_canvas_element_size(kCanvas, wanted.x, wanted.y);
    drawable_ = wanted;
    return true;
}
} // namespace deepshaft
