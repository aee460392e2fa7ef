// Draws the frame's mesh instances: lit by one directional light and ambient, fogged by distance,
// batched so every mesh kind costs one instanced draw per pass and program (shadow casters, opaque,
// outline hulls, blended). With the frame's look on, the light adds hemisphere ambient, a rim on the
// characters, procedural surface patterns and a filtered shadow map. The look's switches pick the program;
// within it only the batches that can lie in a shadow use the form that samples the map.
#pragma once
#include "platform/core/Result.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ShadowReach.h"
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

    // Whether shadows are limited to the instances that can take part in one (the default), or every
    // instance on screen casts and samples; the picture is the same either way.
    void setShadowPairing(bool on) { pairShadows_ = on; }

    // Culls, sorts and uploads the frame's instances; call once per frame before the draws.
    void prepare(const RenderFrame& frame, const Frustum& frustum, RenderStats& stats);
    // The opaque instances into the light's shadow map, when the frame's look casts shadows; call after
    // prepare and before binding the framebuffer the scene is drawn into (it may leave its own bound, with
    // its own viewport: nothing reads GL's state back in a frame).
    void drawShadowMap(const RenderFrame& frame, RenderStats& stats);
    // Texels along each side of the shadow map from the next frame on.
    void setShadowMapSize(int texels) { shadowMap_.setSize(texels); }
    // Four filtered shadow taps a pixel (the default), or one.
    void setSoftShadows(bool soft) { softShadows_ = soft; }
    // Whether the shadow map is drawn at all where the look asks for shadows (the default), or left out, and
    // the share of the look's shadow distance it covers.
    void setShadowMap(bool on, float reach)
    {
        shadowMapOn_ = on;
        shadowReach_ = reach;
    }
    // The look's light per pixel (the default) or per vertex.
    void setVertexLight(bool on) { vertexLight_ = on; }
    // Programs built so far: every one the quality levels need is built by init(), so this stays put after it
    // for the game's look at any level.
    std::size_t programsBuilt() const { return shaders_.size() + 1; }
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
        glm::vec4 surface; // pattern, rim lit, two-sided plane, box edges
    };
    struct Batch
    {
        MeshKind kind;
        bool receivesShadow; // drawn by the look's program in shadow
        int first;           // index into the instance buffer
        int count;
    };

    // One program of the mesh shader, built with only the features its look switches on.
    struct MeshShader
    {
        GlProgram program;
        GLint uViewProjection = -1, uCameraPosition = -1, uLightDirection = -1, uLightColor = -1, uAmbient = -1,
              uFogColor = -1, uFogRange = -1, uOutlineWidth = -1, uLightViewProjection = -1, uSkyAmbient = -1,
              uGroundAmbient = -1, uRimLight = -1, uRimColor = -1, uTime = -1, uShadowTexel = -1, uTint = -1;
    };
    // Feature bits of a mesh program: the look's, then the shadow ones a batch of receivers adds.
    static constexpr unsigned kOutline = 1, kUnlit = 2, kHemisphere = 4, kRim = 8, kSurfaceDetail = 16, kShadows = 32,
                              kSoftShadows = 64, kVertexLight = 128;

    // The programs of one pass: the bits every batch shares, and those a batch in shadow adds (none when
    // the map is not drawn this frame).
    struct DrawPrograms
    {
        unsigned common = 0;
        unsigned inShadow = 0;
    };
    static DrawPrograms programsOf(const RenderLook& look, bool shadowed, bool softShadows, bool vertexLight,
                                   bool unlit, bool outline);
    // The program for those features, built and kept the first time it is asked for.
    Result<MeshShader*> shaderFor(unsigned features);

    // Sets up the draws that follow: which programs, and the frame their uniforms come from.
    void beginDraws(const RenderFrame& frame, float outlineWidth, bool unlit);
    // Uses the program for a batch in or out of shadow and gives it the frame's uniforms; null when it can't be
    // built.
    const MeshShader* useProgramFor(bool receivesShadow);
    // Draws the batches, each with its own program (`meshPrograms`), or with the one in use (the depth pass).
    void drawBatches(const std::vector<Batch>& batches, bool twoSidedPlanes, RenderStats& stats,
                     bool meshPrograms = true);
    // Appends the instances at `order` (already sorted) as batches of consecutive equal kinds and programs;
    // `flat` ones (outline hulls, casters) take the outline colour and are never in shadow.
    void appendBatches(const RenderFrame& frame, const std::vector<int>& order, bool flat, std::vector<Batch>& out);
    // Aims the shadow map and marks the visible instances that receive (receives_) and cast (casterOrder_).
    void assignShadows(const RenderFrame& frame);

    static constexpr int kShadowTextureUnit = 1;
    struct Drawing
    {
        const RenderFrame* frame = nullptr;
        float outlineWidth = 0.0f;
        DrawPrograms programs;
        const MeshShader* current = nullptr; // the program in use with this frame's uniforms
    };

    std::map<unsigned, MeshShader> shaders_;
    bool shaderError_ = false; // a program failed to build and was reported
    GlProgram depthProgram_;
    GlShadowMap shadowMap_;
    SceneTint tint_;
    bool shadowsReady_ = false; // the map holds this frame's casters
    bool softShadows_ = true;
    bool shadowMapOn_ = true;
    float shadowReach_ = 1.0f;
    bool vertexLight_ = false;
    bool pairShadows_ = true;
    Drawing drawing_;
    std::array<GpuMesh, kMeshKindCount> meshes_{};
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0; // instances the buffer holds

    std::vector<InstanceData> instances_;
    std::vector<Batch> opaque_, casters_, outlines_, transparent_;
    std::vector<int> visible_, opaqueOrder_, casterOrder_, outlineOrder_, transparentOrder_;
    std::vector<float> distances_;
    std::vector<std::uint8_t> receives_;     // per frame mesh: samples the shadow map
    std::vector<LightSpaceBox> lightBounds_; // per visible instance
    std::vector<std::uint8_t> canCast_;
    ShadowRoles roles_;

    GLint uDepthLightViewProjection_ = -1;
};
} // namespace deepshaft
