// The 3D pass's own framebuffer, for when it is drawn smaller than the window or multisampled: the scene
// is drawn into it, then resolved and scaled onto the window's framebuffer, under the interface.
#pragma once
#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace deepshaft
{
class GlSceneTarget
{
  public:
    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // Makes the buffers for this size and sample count, unless they are already so; false when the
    // driver refuses them (the caller then draws straight into the window).
    bool ensure(glm::ivec2 size, int samples);
    // Binds the framebuffer to draw the scene into.
    void bind() const;
    // Copies the drawn scene over the whole window framebuffer (0), filtered when scaled, then lets the driver drop
    // what was drawn here (invalidated: the next frame clears it); leaves the window framebuffer bound.
    void present(glm::ivec2 windowSize) const;

  private:
    void release();

    glm::ivec2 size_{0};
    int samples_ = -1;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;   // drawn into; multisampled when samples_ > 0
    GLuint resolveFramebuffer_ = 0, resolveColor_ = 0; // one sample per pixel, when samples_ > 0
};
} // namespace deepshaft
