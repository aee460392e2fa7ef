// The key light's shadow map: a depth texture seen from the light over a square around a centre point, and
// the matrix that takes world points into it. The mesh pass renders casters into it and samples it with
// depth comparison (bilinear, plus a few taps) for soft edges.
#pragma once
#include "platform/core/Result.h"
#include "platform/render/ShadowReach.h"

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace deepshaft
{
class GlShadowMap
{
  public:
    static constexpr int kDefaultSize = 1024; // texels along each side

    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Texels along each side; a new size takes effect at the next ensure().
    void setSize(int texels);
    // Creates the depth texture and its framebuffer on first use. Needs a current GL context.
    Result<void> ensure();
    // Aims the light's view at `center` along `lightDirection`, covering `radius` world units around it. The
    // centre is snapped to whole texels, so shadows do not crawl as the camera moves.
    void aim(glm::vec3 center, glm::vec3 lightDirection, float radius);
    // Binds the framebuffer and viewport for the depth pass and clears it.
    void beginCasting() const;

    GLuint texture() const { return texture_; }
    const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
    // The light's view alone (a rotation) and the box it maps into the texture, in that view.
    const glm::mat4& lightView() const { return lightView_; }
    const LightSpaceBox& box() const { return box_; }
    // How far the filtered taps reach around a pixel's own texel, in light-view units.
    float filterReach() const { return 2.5f * 2.0f * radius_ / static_cast<float>(size_); }
    float texelSize() const { return 1.0f / static_cast<float>(size_); }

  private:
    void release();

    int size_ = kDefaultSize;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    glm::mat4 lightViewProjection_{1.0f};
    glm::mat4 lightView_{1.0f};
    LightSpaceBox box_;
    float radius_ = 1.0f;
};
} // namespace deepshaft
