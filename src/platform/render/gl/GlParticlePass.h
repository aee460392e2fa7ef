// Draws all particle sprites of a frame in one instanced draw: camera-facing quads with a soft
// round edge, fogged like the meshes, blended over the scene without writing depth.
#pragma once
#include "platform/core/Result.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlQuadInstances.h"
#include "platform/render/gl/RenderStats.h"
#include "platform/render/gl/SceneTint.h"

#include <GLES3/gl3.h>

#include <vector>

namespace deepshaft
{
class GlParticlePass
{
  public:
    Result<void> init();
    // Expects blending on and depth writes off.
    void draw(const RenderFrame& frame, RenderStats& stats, const SceneTint& tint = {});

  private:
    struct SpriteData
    {
        glm::vec4 centreSize; // world position and size
        glm::vec4 color;
    };

    GlProgram program_;
    std::vector<SpriteData> sprites_;
    GlQuadInstances quads_;
    GLint uViewProjection_ = -1, uCameraRight_ = -1, uCameraUp_ = -1, uCameraPosition_ = -1, uFogColor_ = -1,
          uFogRange_ = -1, uTint_ = -1;
};
} // namespace deepshaft
