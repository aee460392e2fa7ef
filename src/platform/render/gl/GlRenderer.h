// The OpenGL ES 3.0 backend: draws a RenderFrame into the window's framebuffer. Passes, in order:
// opaque meshes, outline hulls, blob shadows (at a quality without a shadow map), blended meshes, particles, then
// the user-interface layer. The 3D passes
// follow the quality setting (render scale, multisampling, shadow map size): drawn smaller or
// multisampled, they go to a framebuffer of their own that is then scaled onto the window, and the
// interface is drawn over it at the window's full size.
// Needs a current GLES 3.0 (or WebGL2) context for its whole life.
#pragma once
#include "platform/core/Result.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/GlBlobShadowPass.h"
#include "platform/render/gl/GlFrameFences.h"
#include "platform/render/gl/GlMeshPass.h"
#include "platform/render/gl/GlParticlePass.h"
#include "platform/render/gl/GlSceneTarget.h"
#include "platform/render/gl/GlUiPass.h"
#include "platform/render/gl/RenderStats.h"

#include <memory>
#include <string>

namespace deepshaft
{
class GlRenderer
{
  public:
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders, uploads the primitives and bakes the glyph atlas from the built-in font.
    static Result<std::unique_ptr<GlRenderer>> create();

    // Draws the frame. Waits first while the frame kFramesInFlight back is still being drawn, so the
    // caller never runs further ahead of the GPU than that.
    void render(const RenderFrame& frame);
    // The quality the following frames are drawn at. A window that multisamples itself is drawn into
    // directly, at full size: its own samples stand in for the setting's.
    void setQuality(const RenderQuality& quality);
    const RenderQuality& quality() const { return quality_; }
    // Pixels of the 3D pass of the last render().
    glm::ivec2 lastSceneSize() const { return sceneSize_; }
    // Programs built so far; the game's look at every quality level builds none after create().
    std::size_t programsBuilt() const { return meshes_.programsBuilt(); }
    // Counters of the last render() (draw calls, culled meshes, ...).
    const RenderStats& lastStats() const { return stats_; }
    // Whether shadows are limited to what can take part in one (the default), or every instance on screen
    // casts and samples the map; the picture is the same either way.
    void setShadowPairing(bool on) { meshes_.setShadowPairing(on); }
    // The font the UI text is drawn with, for measuring text before laying it out.
    const FontAtlas& font() const { return font_; }
    // Empty when GL reported no error since the last call; otherwise the error codes seen.
    static std::string takeGlErrors();

  private:
    GlRenderer() = default;
    // Portrait `index` of the frame in its interface rectangle, in its own view.
    void drawPortrait(const RenderFrame& frame, int index);

    FontAtlas font_;
    GlMeshPass meshes_;
    GlParticlePass particles_;
    GlBlobShadowPass blobShadows_;
    GlUiPass ui_;
    RenderStats stats_;
    GlFrameFences inFlight_;
    GlSceneTarget sceneTarget_;
    RenderQuality quality_;
    int windowSamples_ = 0; // the window framebuffer's own multisampling
    int maxSamples_ = 0;    // the most samples a framebuffer of ours may have
    glm::ivec2 sceneSize_{0};
};
} // namespace deepshaft
