// Draws the frame's mesh instances: lit by one directional light and ambient, fogged by distance,
// batched so every mesh kind costs one instanced draw per pass (shadow casters, opaque, outline hulls,
// blended). With the frame's look on, the light adds hemisphere ambient, a rim on the characters,
// procedural surface patterns and a filtered shadow map.
#pragma once
#include "platform/core/Result.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShadowMap.h"
#include "platform/render/gl/RenderStats.h"
#include "platform/render/gl/SceneTint.h"

#include <GLES3/gl3.h>

#include <array>
#include <map>
#include <vector>

namespace deepshaft
{
class Frustum;

class GlMeshPass
{
  public:
    static constexpr float kOutlineWidth = 0.08f; // world units the outline hull stands out from the surface

    GlMeshPass() = default;
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    // Builds the shader and uploads the five primitives. Needs a current GL context.
    Result<void> init();

    // Culls, sorts and uploads the frame's instances; call once per frame before the draws.
    void prepare(const RenderFrame& frame, const Frustum& frustum, RenderStats& stats);
    // The opaque instances into the light's shadow map, when the frame's look casts shadows; call after
    // prepare and before drawOpaque. Leaves the framebuffer and viewport as it found them.
    void drawShadowMap(const RenderFrame& frame, RenderStats& stats);
    // Texels along each side of the shadow map from the next frame on.
    void setShadowMapSize(int texels) { shadowMap_.setSize(texels); }
    // Four filtered shadow taps a pixel (the default), or one.
    void setSoftShadows(bool soft) { softShadows_ = soft; }
    // The veil laid over the following draws (none by default).
    void setTint(const SceneTint& tint) { tint_ = tint; }
    // Opaque instances, depth written. Expects back-face culling with clockwise front faces.
    void drawOpaque(const RenderFrame& frame, RenderStats& stats);
    // The opaque instances unlit in their own colours (silhouettes).
    void drawFlat(const RenderFrame& frame, RenderStats& stats);
    // Outline hulls of the instances marked for it: pushed out along their normals, front faces
    // culled, flat colour, so only a rim around the object shows.
    void drawOutlines(const RenderFrame& frame, RenderStats& stats);
    // Instances with alpha below 1, farthest first. Expects blending on and depth writes off.
    void drawTransparent(const RenderFrame& frame, RenderStats& stats);

  private:
    struct GpuMesh
    {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    struct InstanceData
    {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 surface; // pattern, rim lit, unused, unused
    };
    struct Batch
    {
        MeshKind kind;
        int first; // index into the instance buffer
        int count;
    };

    // One program of the mesh shader, built with only the features its look switches on.
    struct MeshShader
    {
        GlProgram program;
        GLint uViewProjection = -1, uCameraPosition = -1, uLightDirection = -1, uLightColor = -1, uAmbient = -1,
              uFogColor = -1, uFogRange = -1, uOutlineWidth = -1, uLightViewProjection = -1, uSkyAmbient = -1,
              uGroundAmbient = -1, uRimLight = -1, uRimColor = -1, uBoxEdges = -1, uTime = -1, uShadowTexel = -1,
              uTint = -1;
    };
    // Feature bits of a mesh program.
    static constexpr unsigned kOutline = 1, kUnlit = 2, kHemisphere = 4, kRim = 8, kSurfaceDetail = 16, kShadows = 32,
                              kSoftShadows = 64;
    static unsigned featuresOf(const RenderLook& look, bool shadowed, bool softShadows, bool unlit, bool outline);
    // The program for those features, built and kept the first time it is asked for.
    Result<MeshShader*> shaderFor(unsigned features);

    // Picks the program for the draws that follow and sets its uniforms; false when it could not be built.
    bool setFrameUniforms(const RenderFrame& frame, float outlineWidth, bool unlit);
    void drawBatches(const std::vector<Batch>& batches, bool twoSidedPlanes, RenderStats& stats);
    // Appends the instances at `order` (already sorted) as batches of consecutive equal kinds.
    void appendBatches(const RenderFrame& frame, const std::vector<int>& order, bool outline, std::vector<Batch>& out);

    static constexpr int kShadowTextureUnit = 1;

    std::map<unsigned, MeshShader> shaders_;
    bool shaderError_ = false; // a program failed to build and was reported
    GlProgram depthProgram_;
    GlShadowMap shadowMap_;
    SceneTint tint_;
    bool shadowsReady_ = false; // the map holds this frame's casters
    bool softShadows_ = true;
    GLint uBoxEdgesNow_ = -1; // the edge switch the batches set per mesh kind, or -1 for none
    std::array<GpuMesh, kMeshKindCount> meshes_{};
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0; // instances the buffer holds

    std::vector<InstanceData> instances_;
    std::vector<Batch> opaque_, outlines_, transparent_;
    std::vector<int> opaqueOrder_, outlineOrder_, transparentOrder_;
    std::vector<float> distances_;

    GLint uDepthLightViewProjection_ = -1;
};
} // namespace deepshaft
