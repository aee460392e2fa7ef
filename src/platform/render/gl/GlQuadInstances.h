// A unit quad drawn once per instance as a triangle strip, with the instances' data in a buffer of its own:
// the shared part of the passes that draw many small camera- or screen-facing squares (particles, the
// interface, blob shadows). The quad's corners are attribute 0 (a vec2); each instance gives attributes 1 to
// N, one vec4 each, read in order from a tightly packed struct.
#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <cstddef>

namespace deepshaft
{
class GlQuadInstances
{
  public:
    GlQuadInstances() = default;
    ~GlQuadInstances();
    GlQuadInstances(const GlQuadInstances&) = delete;
    GlQuadInstances& operator=(const GlQuadInstances&) = delete;

    // The strip's four corners (x, y pairs) and the vec4 attributes each instance has. Needs a current context.
    void init(const std::array<float, 8>& corners, int vec4sPerInstance);
    // Replaces the instances with `count` structs of `stride` bytes each, growing the buffer when needed.
    void upload(const void* instances, std::size_t count, std::size_t stride);
    // Draws `count` uploaded instances from `first` on, with the program in use.
    void draw(std::size_t first, std::size_t count) const;

  private:
    GLuint vao_ = 0;
    GLuint cornerBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    int attributes_ = 0;
    std::size_t stride_ = 0;
    std::size_t capacityBytes_ = 0;
};
} // namespace deepshaft
