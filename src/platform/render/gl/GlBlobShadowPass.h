// Draws a frame's blob shadows in one instanced draw with a tiny unlit program of its own: soft dark discs flat
// on the surfaces below the things that cast them, blended over the opaque scene without writing depth. The
// qualities without a shadow map draw them in its place.
#pragma once
#include "platform/core/Result.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlQuadInstances.h"
#include "platform/render/gl/RenderStats.h"
#include "platform/render/gl/SceneTint.h"

#include <vector>

namespace deepshaft
{
class GlBlobShadowPass
{
  public:
    Result<void> init();
    // Expects blending on and depth writes off; draws nothing for a frame without spots.
    void draw(const RenderFrame& frame, RenderStats& stats, const SceneTint& tint = {});

  private:
    struct SpotData
    {
        glm::vec4 centreRadius;
        glm::vec4 strength; // x; the rest unused
    };

    GlProgram program_;
    GlQuadInstances quads_;
    std::vector<SpotData> spots_;
    GLint uViewProjection_ = -1, uCameraPosition_ = -1, uFogRange_ = -1, uTintAdded_ = -1;
};
} // namespace deepshaft
