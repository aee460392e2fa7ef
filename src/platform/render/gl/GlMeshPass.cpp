// Mesh pass (shaders/mesh.*.glsl, shaders/shadow_depth.*.glsl). Sections: programs; setup; per-frame sorting into
// batches; the three draws.
#include "platform/render/gl/GlMeshPass.h"

#include "platform/render/Frustum.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/ShadowReach.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

namespace deepshaft
{
namespace
{
// Attribute slots: the primitive's vertex, then the instance's model matrix (four columns), colour and
// surface (pattern, rim).
constexpr GLuint kPosition = 0, kNormal = 1, kOutlineNormal = 2, kModel = 3, kColor = 7, kSurface = 8;

// Tessellation of the round primitives: smooth at phone sizes, light on vertex work (software GL
// shades vertices on one thread, so this sets much of the cost of a frame full of props).
constexpr MeshDetail kRenderDetail{16, 8};
} // namespace

// Deletes GL objects, so the context that made them must still be current when the pass is
// destroyed.
GlMeshPass::~GlMeshPass()
{
    for (GpuMesh& mesh : meshes_)
    {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

Result<GlMeshPass::MeshShader*> GlMeshPass::shaderFor(unsigned features)
{
    if (const auto it = shaders_.find(features); it != shaders_.end())
        return &it->second;
    std::vector<ShaderSwitch> switches;
    const auto define = [&](const char* name, unsigned bit) {
        switches.push_back({name, (features & bit) != 0 ? 1 : 0});
    };
    define("OUTLINE", kOutline);
    define("UNLIT", kUnlit);
    define("HEMISPHERE", kHemisphere);
    define("RIM", kRim);
    define("SURFACE_DETAIL", kSurfaceDetail);
    define("SHADOWS", kShadows);
    define("SOFT_SHADOWS", kSoftShadows);
    define("VERTEX_LIGHT", kVertexLight);
    auto program = GlProgram::build("mesh", "mesh.vert.glsl", "mesh.frag.glsl", switches);
    if (!program)
        return Error{program.error()};
    MeshShader shader;
    shader.program = std::move(program.value());
    const GlProgram& p = shader.program;
    shader.uViewProjection = p.uniform("uViewProjection");
    shader.uCameraPosition = p.uniform("uCameraPosition");
    shader.uLightDirection = p.uniform("uLightDirection");
    shader.uLightColor = p.uniform("uLightColor");
    shader.uAmbient = p.uniform("uAmbient");
    shader.uFogColor = p.uniform("uFogColor");
    shader.uFogRange = p.uniform("uFogRange");
    shader.uOutlineWidth = p.uniform("uOutlineWidth");
    shader.uLightViewProjection = p.uniform("uLightViewProjection");
    shader.uSkyAmbient = p.uniform("uSkyAmbient");
    shader.uGroundAmbient = p.uniform("uGroundAmbient");
    shader.uRimLight = p.uniform("uRimLight");
    shader.uRimColor = p.uniform("uRimColor");
    shader.uTime = p.uniform("uTime");
    shader.uShadowTexel = p.uniform("uShadowTexel");
    shader.uTint = p.uniform("uTint");
    p.use();
    glUniform1i(p.uniform("uShadowMap"), kShadowTextureUnit);
    return &shaders_.emplace(features, std::move(shader)).first->second;
}

GlMeshPass::DrawPrograms GlMeshPass::programsOf(const RenderLook& look, bool shadowed, bool softShadows,
                                                bool vertexLight, bool unlit, bool outline)
{
    DrawPrograms programs;
    programs.common = outline ? kOutline : 0u;
    if (unlit)
    {
        programs.common |= kUnlit;
        return programs;
    }
    programs.common |= look.hemisphere ? kHemisphere : 0u;
    programs.common |= look.rimLight > 0.0f ? kRim : 0u;
    programs.common |= look.surfaceDetail ? kSurfaceDetail : 0u;
    programs.common |= vertexLight ? kVertexLight : 0u;
    programs.inShadow = shadowed ? kShadows | (softShadows ? kSoftShadows : 0u) : 0u;
    return programs;
}

Result<void> GlMeshPass::init()
{
    // Every program the finished look takes at any quality level, in and out of shadow, and the flat ones
    // (silhouettes, outline hulls): a change of level never builds one on a frame, and a shader the driver
    // rejects is reported at start. Other looks' combinations are built when first asked.
    constexpr unsigned kLook = kHemisphere | kRim | kSurfaceDetail;
    for (unsigned features : {kLook, kLook | kShadows | kSoftShadows, kLook | kVertexLight,
                              kLook | kVertexLight | kShadows, kUnlit, kUnlit | kOutline})
        if (auto shader = shaderFor(features); !shader)
            return Error{shader.error()};

    auto depth = GlProgram::build("shadow depth", "shadow_depth.vert.glsl", "shadow_depth.frag.glsl");
    if (!depth)
        return Error{depth.error()};
    depthProgram_ = std::move(depth.value());
    uDepthLightViewProjection_ = depthProgram_.uniform("uLightViewProjection");

    glGenBuffers(1, &instanceBuffer_);
    for (int k = 0; k < kMeshKindCount; ++k)
    {
        const MeshData data = makePrimitiveMesh(static_cast<MeshKind>(k), kRenderDetail);
        GpuMesh& mesh = meshes_[static_cast<std::size_t>(k)];
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, position));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, normal));
        glEnableVertexAttribArray(kOutlineNormal);
        glVertexAttribPointer(kOutlineNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              (void*)offsetof(MeshVertex, outlineNormal));
        // Instance attributes advance once per instance; their pointers are set per batch.
        for (GLuint a = kModel; a <= kSurface; ++a)
        {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
    return {};
}

void GlMeshPass::appendBatches(const RenderFrame& frame, const std::vector<int>& order, bool flat,
                               std::vector<Batch>& out)
{
    for (int index : order)
    {
        const MeshInstance& m = frame.meshes[static_cast<std::size_t>(index)];
        const bool receives = !flat && receives_[static_cast<std::size_t>(index)] != 0;
        const glm::vec4 surface(static_cast<float>(m.pattern), m.rimLit ? 1.0f : 0.0f,
                                m.mesh == MeshKind::Plane ? 1.0f : 0.0f, m.mesh == MeshKind::Box ? 1.0f : 0.0f);
        instances_.push_back({m.model, flat ? m.outlineColor : m.color, surface});
        const int slot = static_cast<int>(instances_.size()) - 1;
        if (!out.empty() && out.back().kind == m.mesh && out.back().receivesShadow == receives)
            ++out.back().count;
        else
            out.push_back({m.mesh, receives, slot, 1});
    }
}

void GlMeshPass::assignShadows(const RenderFrame& frame)
{
    // 1. The map is aimed here, so the roles can be worked out before anything is drawn.
    casterOrder_.clear();
    if (!frame.look.shadows || !shadowMapOn_)
        return;
    shadowMap_.aim(frame.look.shadowCenter, frame.lightDirection, frame.look.shadowRadius * shadowReach_);

    // 2. Bounds of everything on screen in the light's view; the opaque instances may cast.
    const glm::mat4& lightView = shadowMap_.lightView();
    lightBounds_.clear();
    canCast_.clear();
    for (int index : visible_)
    {
        const MeshInstance& m = frame.meshes[static_cast<std::size_t>(index)];
        lightBounds_.push_back(lightSpaceBounds(lightView, m.model, m.mesh));
        canCast_.push_back(m.color.a >= 0.999f ? 1 : 0);
    }
    if (pairShadows_)
        assignShadowRoles(lightBounds_, canCast_, shadowMap_.box(), shadowMap_.filterReach(), roles_);
    else
    {
        roles_.casts = canCast_;
        roles_.receives.assign(visible_.size(), 1);
    }

    // 3. Receivers take the shadowed programs; casters go into the map near to far within their kind.
    for (std::size_t v = 0; v < visible_.size(); ++v)
    {
        const auto index = static_cast<std::size_t>(visible_[v]);
        receives_[index] = roles_.receives[v];
        if (roles_.casts[v])
            casterOrder_.push_back(visible_[v]);
    }
}

// Builds the frame's batches and uploads their instances. It must run before the draw methods,
// which only walk the batch lists made here. An instance outside the view is left out of every
// list, the shadow casters included.
void GlMeshPass::prepare(const RenderFrame& frame, const Frustum& frustum, RenderStats& stats)
{
    // clear() keeps the vectors' memory, so a frame no larger than earlier ones allocates little
    // or nothing here.
    instances_.clear();
    opaque_.clear();
    outlines_.clear();
    transparent_.clear();
    opaqueOrder_.clear();
    outlineOrder_.clear();
    transparentOrder_.clear();
    casters_.clear();
    visible_.clear();
    // Sized to the whole frame, not to the visible part, so that the comparators can index them
    // directly by mesh.
    distances_.assign(frame.meshes.size(), 0.0f);
    receives_.assign(frame.meshes.size(), 0);

    // 1. Keep the instances whose bounding sphere touches the view.
    for (std::size_t i = 0; i < frame.meshes.size(); ++i)
    {
        const MeshInstance& m = frame.meshes[i];
        // The sphere is centred on the model's translation, so the radius has to reach the
        // farthest vertex from the primitive's own origin.
        const glm::vec3 centre{m.model[3]};
        const float radius = scaledBoundingRadius(m.model, primitiveBoundingRadius(m.mesh));
        if (!frustum.intersectsSphere(centre, radius))
        {
            ++stats.meshesCulled;
            continue;
        }
        ++stats.meshesDrawn;
        distances_[i] = glm::length(centre - frame.cameraPosition);
        visible_.push_back(static_cast<int>(i));
        (m.color.a < 0.999f ? transparentOrder_ : opaqueOrder_).push_back(static_cast<int>(i));
        // An outlined instance goes here in addition to its opaque or blended list, so it takes
        // two slots in the buffer.
        if (m.outline)
            outlineOrder_.push_back(static_cast<int>(i));
    }
    // Has to stand between culling and sorting: it needs visible_, and the opaque order below
    // compares receives_.
    assignShadows(frame);

    // 2. Opaque instances grouped by kind and program (one draw each), near to far within a group, so the
    //    depth test turns hidden fragments away before they are shaded (kind first keeps the big slabs and
    //    walls, all boxes, in one near-to-far run); casters and outline hulls grouped by kind; blended ones
    //    far to near.
    auto byKind = [&](int a, int b) { return frame.meshes[a].mesh < frame.meshes[b].mesh; };
    auto byKindNearFirst = [&](int a, int b)
    {
        if (frame.meshes[a].mesh != frame.meshes[b].mesh)
            return frame.meshes[a].mesh < frame.meshes[b].mesh;
        return distances_[a] < distances_[b];
    };
    // Shadow role ranks above distance so that each kind splits into at most two runs. Boxes at 9
    // (lit), 2 (receiving) and 4 (lit) come out as 4, 9, 2: two batches instead of the three that
    // distance alone could cause.
    auto byKindShadowNearFirst = [&](int a, int b)
    {
        if (frame.meshes[a].mesh != frame.meshes[b].mesh)
            return frame.meshes[a].mesh < frame.meshes[b].mesh;
        if (receives_[a] != receives_[b])
            return receives_[a] < receives_[b];
        return distances_[a] < distances_[b];
    };
    // Stable sorts leave equal entries in frame order, so ties do not swap places between frames
    // that list their meshes alike.
    std::stable_sort(opaqueOrder_.begin(), opaqueOrder_.end(), byKindShadowNearFirst);
    std::stable_sort(casterOrder_.begin(), casterOrder_.end(), byKindNearFirst);
    std::stable_sort(outlineOrder_.begin(), outlineOrder_.end(), byKind);
    // Blending needs far to near across all kinds, so kind is not a key here. Box at 9, Plane at 7
    // and Box at 5 stay three separate draws.
    std::stable_sort(transparentOrder_.begin(), transparentOrder_.end(),
                     [&](int a, int b) { return distances_[a] > distances_[b]; });
    // The four lists follow one another in instances_: after 3 opaque instances the casters begin
    // at slot 3. The upload below must wait until all are appended.
    appendBatches(frame, opaqueOrder_, false, opaque_);
    appendBatches(frame, casterOrder_, true, casters_);
    appendBatches(frame, outlineOrder_, true, outlines_);
    appendBatches(frame, transparentOrder_, false, transparent_);
    stats.outlines += static_cast<int>(outlineOrder_.size());

    // 3. Upload every instance of the frame at once, growing the buffer when needed.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (instances_.size() > instanceCapacity_)
    {
        // At least doubles, so slow growth does not reallocate each frame: from a capacity of 100,
        // 130 instances give 200 and 500 give 500. Reallocating drops the old contents, which does
        // no harm as the whole frame is written next.
        instanceCapacity_ = std::max(instances_.size(), instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (!instances_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                        instances_.data());
}

void GlMeshPass::beginDraws(const RenderFrame& frame, float outlineWidth, bool unlit)
{
    const bool shadowed = frame.look.shadows && shadowsReady_;
    drawing_ = {&frame, outlineWidth,
                programsOf(frame.look, shadowed, softShadows_, vertexLight_, unlit, outlineWidth > 0.0f), nullptr};
}

// Makes the right program current for a batch and returns null if it cannot be built, which
// drawBatches takes as a sign to skip the batch.
const GlMeshPass::MeshShader* GlMeshPass::useProgramFor(bool receivesShadow)
{
    // 1. The batch's program, built the first time it is asked for.
    const DrawPrograms& programs = drawing_.programs;
    Result<MeshShader*> found = shaderFor(programs.common | (receivesShadow ? programs.inShadow : 0u));
    if (!found)
    {
        // The flag limits the message to the first failure; otherwise it would be printed again
        // for each failing batch of each frame.
        if (!shaderError_)
            std::fprintf(stderr, "error: %s\n", found.error().c_str());
        shaderError_ = true;
        return nullptr; // these draws are skipped; the finished look's programs built at start still draw the rest
    }
    const MeshShader* shader = found.value();
    // Still current from the previous batch, with the same frame's uniforms in place, so nothing
    // needs setting.
    if (shader == drawing_.current)
        return shader;
    drawing_.current = shader;

    // 2. A program taken up in this pass gets the frame's uniforms.
    const RenderFrame& frame = *drawing_.frame;
    const RenderLook& look = frame.look;
    const MeshShader& s = *shader;
    s.program.use();
    const glm::mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(s.uViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(s.uCameraPosition, 1, &frame.cameraPosition[0]);
    const float lightLength = glm::length(frame.lightDirection);
    // The shader's dot products expect a unit vector. A zero direction cannot be normalised and
    // falls back to straight down, which avoids NaN in the lighting.
    const glm::vec3 light = lightLength > 0.0f ? frame.lightDirection / lightLength : glm::vec3(0.0f, -1.0f, 0.0f);
    glUniform3fv(s.uLightDirection, 1, &light[0]);
    glUniform3fv(s.uLightColor, 1, &frame.lightColor[0]);
    glUniform3fv(s.uAmbient, 1, &frame.ambient[0]);
    glUniform4fv(s.uFogColor, 1, &frame.fogColor[0]);
    glUniform2f(s.uFogRange, frame.fogStart, frame.fogEnd);
    glUniform1f(s.uOutlineWidth, drawing_.outlineWidth);
    // Packed as the shader reads it: the added colour in rgb, the kept share in a. With kept 0.4
    // and added 0.1, a channel of 1.0 ends at 0.5.
    glUniform4f(s.uTint, tint_.added.r, tint_.added.g, tint_.added.b, tint_.kept);

    glUniform3fv(s.uSkyAmbient, 1, &look.skyAmbient[0]);
    glUniform3fv(s.uGroundAmbient, 1, &look.groundAmbient[0]);
    glUniform1f(s.uRimLight, look.rimLight);
    glUniform3fv(s.uRimColor, 1, &look.rimColor[0]);
    glUniform1f(s.uTime, look.time);
    glUniform1f(s.uShadowTexel, shadowMap_.texelSize());
    glUniformMatrix4fv(s.uLightViewProjection, 1, GL_FALSE, &shadowMap_.lightViewProjection()[0][0]);
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    // Without shadows in this pass the unit is emptied, so no map from an earlier pass stays
    // bound. Unit 0 is then made active again, so that later texture bindings do not land on the
    // shadow unit by accident.
    glBindTexture(GL_TEXTURE_2D, programs.inShadow != 0 ? shadowMap_.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    return shader;
}

void GlMeshPass::drawShadowMap(const RenderFrame& frame, RenderStats& stats)
{
    shadowsReady_ = false;
    if (!frame.look.shadows || !shadowMapOn_ || casters_.empty())
        return; // nothing on screen lies in a shadow: every pixel is lit

    if (auto ok = shadowMap_.ensure(); !ok)
        return; // no shadows on this device; the rest of the look still draws
    shadowMap_.beginCasting();
    depthProgram_.use();
    glUniformMatrix4fv(uDepthLightViewProjection_, 1, GL_FALSE, &shadowMap_.lightViewProjection()[0][0]);
    // Slope-scaled offset keeps lit faces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    drawBatches(casters_, true, stats, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowsReady_ = true;
}

// Issues one instanced draw per batch. With meshPrograms set, beginDraws must have run for this
// pass; without it, the caller has to have a program in use already.
void GlMeshPass::drawBatches(const std::vector<Batch>& batches, bool twoSidedPlanes, RenderStats& stats,
                             bool meshPrograms)
{
    for (const Batch& batch : batches)
    {
        if (meshPrograms && useProgramFor(batch.receivesShadow) == nullptr)
            continue;
        const GpuMesh& mesh = meshes_[static_cast<std::size_t>(batch.kind)];
        glBindVertexArray(mesh.vao);
        // glVertexAttribPointer records whichever array buffer is bound, so the instance buffer
        // must be bound before the pointers are set.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // GLES 3.0 has no base instance, so the batch's first instance is an offset in the pointers.
        const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(InstanceData);
        const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
        // A mat4 attribute fills four vec4 slots, one per column; column 2 starts 32 bytes into
        // the matrix.
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  (void*)(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + offsetof(InstanceData, color)));
        glVertexAttribPointer(kSurface, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + offsetof(InstanceData, surface)));
        // Planes are seen from both sides (the fog sheet, the floor from below).
        const bool twoSided = twoSidedPlanes && batch.kind == MeshKind::Plane;
        // Culling is switched back on after the draw without checking its earlier state, so
        // callers that ask for two-sided planes must come in with it enabled.
        if (twoSided)
            glDisable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
        if (twoSided)
            glEnable(GL_CULL_FACE);
        // Shadow map draws count here too, as they pass through the same loop.
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
}

void GlMeshPass::drawOpaque(const RenderFrame& frame, RenderStats& stats)
{
    beginDraws(frame, 0.0f, false);
    drawBatches(opaque_, true, stats);
}

// Draws the same batches as drawOpaque with the unlit program: plain instance colour, then fog and
// tint, with no lighting or pattern.
void GlMeshPass::drawFlat(const RenderFrame& frame, RenderStats& stats)
{
    beginDraws(frame, 0.0f, true);
    drawBatches(opaque_, true, stats);
}

void GlMeshPass::drawOutlines(const RenderFrame& frame, RenderStats& stats)
{
    // A width above zero selects the program that pushes vertices outward. It is unlit, so the
    // hull shows the outline colour that appendBatches stored in place of the mesh colour.
    beginDraws(frame, kOutlineWidth, true);
    // Planes get no special treatment here, so the culling state found on entry applies to all
    // hulls alike.
    drawBatches(outlines_, false, stats);
}

// Uses the lit programs, so blended surfaces can receive shadow. The batches are already far to
// near; blend and depth state are not set here and must be in place before the call.
void GlMeshPass::drawTransparent(const RenderFrame& frame, RenderStats& stats)
{
    beginDraws(frame, 0.0f, false);
    drawBatches(transparent_, true, stats);
}
} // namespace deepshaft
