#include "platform/render/gl/GlRenderer.h"

#include "platform/render/Frustum.h"
#include "platform/render/gl/EmbeddedFont.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace deepshaft
{
Result<std::unique_ptr<GlRenderer>> GlRenderer::create()
{
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    auto font = FontAtlas::bake(embedded::dejaVuSans, embedded::dejaVuSansSize);
    if (!font)
        return Error{font.error()};
    renderer->font_ = std::move(font.value());
    if (auto ok = renderer->meshes_.init(); !ok)
        return Error{ok.error()};
    if (auto ok = renderer->particles_.init(); !ok)
        return Error{ok.error()};
    if (auto ok = renderer->blobShadows_.init(); !ok)
        return Error{ok.error()};
    if (auto ok = renderer->ui_.init(renderer->font_); !ok)
        return Error{ok.error()};
    glGetIntegerv(GL_SAMPLES, &renderer->windowSamples_);
    glGetIntegerv(GL_MAX_SAMPLES, &renderer->maxSamples_);
    renderer->setQuality(renderer->quality_);
    if (const std::string errors = takeGlErrors(); !errors.empty())
        return Error{"renderer setup: GL error " + errors};
    return renderer;
}

void GlRenderer::setQuality(const RenderQuality& quality)
{
    quality_ = quality;
    meshes_.setShadowMapSize(quality.shadowMapSize);
    meshes_.setSoftShadows(quality.softShadows);
    meshes_.setShadowMap(quality.shadowMap, std::clamp(quality.shadowReach, 0.05f, 1.0f));
    meshes_.setVertexLight(quality.vertexLight);
}

void GlRenderer::render(const RenderFrame& frame)
{
    inFlight_.waitForFrameSlot();
    stats_ = {};
    const int width = std::max(frame.width, 1);
    const int height = std::max(frame.height, 1);
    const glm::ivec2 window{width, height};

    // 1. Where the 3D passes go: the window itself at full size and without samples of ours, else a
    //    framebuffer of their own (smaller, multisampled or both).
    const int samples = windowSamples_ > 0 ? 0 : std::min(quality_.msaaSamples, maxSamples_);
    const float scale = windowSamples_ > 0 ? 1.0f : std::clamp(quality_.renderScale, 0.1f, 1.0f);
    sceneSize_ = glm::max(glm::ivec2(glm::round(glm::vec2(window) * scale)), glm::ivec2(1));
    const bool ownTarget = (samples > 0 || sceneSize_ != window) && sceneTarget_.ensure(sceneSize_, samples);
    if (!ownTarget)
        sceneSize_ = window;

    // 2. The 3D state. The world is left-handed, so triangles wound counter-clockwise in a right-handed
    //    reading appear clockwise on screen: clockwise is the front.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // 3. The frame's instances sorted and uploaded, and the shadow map drawn, before the scene's own target is
    //    bound: the map binds a framebuffer of its own.
    meshes_.prepare(frame, Frustum::fromViewProjection(frame.projection * frame.view), stats_);
    meshes_.drawShadowMap(frame, stats_);

    // 4. The target cleared; a menu's full-screen backdrop is folded into the 3D pass rather than blended over
    //    the window.
    if (ownTarget)
        sceneTarget_.bind();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, sceneSize_.x, sceneSize_.y);
    SceneTint tint;
    const std::size_t veils = foldFullScreenVeils(frame.ui, glm::vec2(window), tint);
    const glm::vec3 clear = tint.apply(glm::vec3(frame.clearColor));
    glClearColor(clear.r, clear.g, clear.b, frame.clearColor.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // 5. Opaque meshes, then the outline hulls behind them (front faces culled).
    meshes_.setTint(tint);
    meshes_.drawOpaque(frame, stats_);
    glCullFace(GL_FRONT);
    meshes_.drawOutlines(frame, stats_);
    glCullFace(GL_BACK);

    // 6. Blob shadows where no map casts them, then blended meshes and particles: depth tested, not written.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (quality_.blobShadows && frame.look.shadows)
        blobShadows_.draw(frame, stats_, tint);
    meshes_.drawTransparent(frame, stats_);
    particles_.draw(frame, stats_, tint);
    meshes_.setTint({}); // portraits in the interface are not veiled
    if (ownTarget)
    {
        sceneTarget_.present(window);
        glViewport(0, 0, width, height);
    }

    // 7. The user-interface layer on top, at full size (turns depth and culling off itself). The window's depth
    //    is not kept past the frame: a tiled GPU then never writes it back to memory.
    ui_.draw(
        frame, stats_, [&](int index) { drawPortrait(frame, index); }, veils);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    const GLenum windowDepth = GL_DEPTH;
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &windowDepth);
    inFlight_.endFrame();
}

void GlRenderer::drawPortrait(const RenderFrame& frame, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= frame.portraits.size())
        return;
    const PortraitView& portrait = frame.portraits[static_cast<std::size_t>(index)];
    const UiItem* item = nullptr;
    for (const UiItem& i : frame.ui)
        if (i.kind == UiItemKind::Portrait && i.portrait == index)
            item = &i;
    if (item == nullptr)
        return;
    // 1. The item's rectangle in GL's lower-left pixels; the portrait draws inside it only.
    const int x = static_cast<int>(std::floor(item->min.x));
    const int y = static_cast<int>(std::floor(static_cast<float>(frame.height) - item->max.y));
    const int w = static_cast<int>(std::ceil(item->max.x)) - x;
    const int h = static_cast<int>(std::ceil(static_cast<float>(frame.height) - item->min.y)) - y;
    if (w <= 0 || h <= 0)
        return;

    // 2. Its own little frame: a fixed light from the viewer's upper left, the scene's look without
    //    shadows or fog, the model's meshes.
    RenderFrame view;
    view.width = w;
    view.height = h;
    view.view = portrait.view;
    view.projection = portrait.projection;
    view.cameraPosition = portrait.cameraPosition;
    view.lightDirection = {0.4f, -0.6f, 0.7f};
    view.lightColor = glm::vec3(0.85f);
    view.ambient = glm::vec3(0.45f);
    view.fogStart = 1.0e7f;
    view.fogEnd = 2.0e7f;
    view.look = frame.look;
    view.look.shadows = false;
    view.look.rimLight = std::max(frame.look.rimLight, 0.0f);
    view.meshes = portrait.meshes;

    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glViewport(x, y, w, h);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    meshes_.prepare(view, Frustum::fromViewProjection(view.projection * view.view), stats_);
    if (portrait.silhouette)
        meshes_.drawFlat(view, stats_);
    else
        meshes_.drawOpaque(view, stats_);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, std::max(frame.width, 1), std::max(frame.height, 1));
    glDepthMask(GL_FALSE);
}

std::string GlRenderer::takeGlErrors()
{
    std::string errors;
    for (int guard = 0; guard < 16; ++guard)
    {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            break;
        char code[16];
        std::snprintf(code, sizeof(code), "%s0x%04x", errors.empty() ? "" : " ", error);
        errors += code;
    }
    return errors;
}
} // namespace deepshaft
