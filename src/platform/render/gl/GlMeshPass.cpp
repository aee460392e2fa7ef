// Mesh pass. Sections: shaders; setup; per-frame sorting into batches; the three draws.
#include "platform/render/gl/GlMeshPass.h"

#include "platform/render/Frustum.h"
#include "platform/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cstddef>

namespace deepshaft
{
namespace
{
// Attribute slots: the primitive's vertex, then the instance's model matrix (four columns) and colour.
constexpr GLuint kPosition = 0, kNormal = 1, kOutlineNormal = 2, kModel = 3, kColor = 7;

// Tessellation of the round primitives: smooth at phone sizes, light on vertex work (software GL
// shades vertices on one thread, so this sets much of the cost of a frame full of props).
constexpr MeshDetail kRenderDetail{16, 8};

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aOutlineNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uOutlineWidth;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
void main()
{
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 m = mat3(model);
    // Normals go through the inverse transpose; for rotation times scale that is m * n / scale^2.
    vec3 inverseScale2 = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vec3 normal = normalize(m * (aNormal * inverseScale2));
    vec4 world = model * vec4(aPosition, 1.0);
    if (uOutlineWidth > 0.0)
    {
        // Push along the shared (crack-free) normal far enough that each face moves out by the width.
        vec3 pushed = normalize(m * (aOutlineNormal * inverseScale2));
        world.xyz += pushed * (uOutlineWidth / max(dot(pushed, normal), 0.3));
    }
    vWorldPosition = world.xyz;
    vNormal = normal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentShader = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform float uUnlit;
out vec4 fragColor;
void main()
{
    vec3 color = vColor.rgb;
    if (uUnlit < 0.5)
    {
        vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        color *= uAmbient + uLightColor * diffuse;
    }
    float distanceToCamera = length(vWorldPosition - uCameraPosition);
    float fog = clamp((distanceToCamera - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor.rgb, fog), vColor.a);
}
)";
} // namespace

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

Result<void> GlMeshPass::init()
{
    auto program = GlProgram::build("mesh", kVertexShader, kFragmentShader);
    if (!program)
        return Error{program.error()};
    program_ = std::move(program.value());
    uViewProjection_ = program_.uniform("uViewProjection");
    uCameraPosition_ = program_.uniform("uCameraPosition");
    uLightDirection_ = program_.uniform("uLightDirection");
    uLightColor_ = program_.uniform("uLightColor");
    uAmbient_ = program_.uniform("uAmbient");
    uFogColor_ = program_.uniform("uFogColor");
    uFogRange_ = program_.uniform("uFogRange");
    uOutlineWidth_ = program_.uniform("uOutlineWidth");
    uUnlit_ = program_.uniform("uUnlit");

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
        glVertexAttribPointer(kOutlineNormal, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, outlineNormal));
        // Instance attributes advance once per instance; their pointers are set per batch.
        for (GLuint a = kModel; a <= kColor; ++a)
        {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
    return {};
}

void GlMeshPass::appendBatches(const RenderFrame& frame, const std::vector<int>& order, bool outline,
                               std::vector<Batch>& out)
{
    for (int index : order)
    {
        const MeshInstance& m = frame.meshes[static_cast<std::size_t>(index)];
        instances_.push_back({m.model, outline ? m.outlineColor : m.color});
        const int slot = static_cast<int>(instances_.size()) - 1;
        if (!out.empty() && out.back().kind == m.mesh)
            ++out.back().count;
        else
            out.push_back({m.mesh, slot, 1});
    }
}

void GlMeshPass::prepare(const RenderFrame& frame, const Frustum& frustum, RenderStats& stats)
{
    instances_.clear();
    opaque_.clear();
    outlines_.clear();
    transparent_.clear();
    opaqueOrder_.clear();
    outlineOrder_.clear();
    transparentOrder_.clear();
    distances_.assign(frame.meshes.size(), 0.0f);

    // 1. Keep the instances whose bounding sphere touches the view.
    for (std::size_t i = 0; i < frame.meshes.size(); ++i)
    {
        const MeshInstance& m = frame.meshes[i];
        const glm::vec3 centre{m.model[3]};
        const float radius = scaledBoundingRadius(m.model, primitiveBoundingRadius(m.mesh));
        if (!frustum.intersectsSphere(centre, radius))
        {
            ++stats.meshesCulled;
            continue;
        }
        ++stats.meshesDrawn;
        distances_[i] = glm::length(centre - frame.cameraPosition);
        (m.color.a < 0.999f ? transparentOrder_ : opaqueOrder_).push_back(static_cast<int>(i));
        if (m.outline)
            outlineOrder_.push_back(static_cast<int>(i));
    }

    // 2. Opaque and outline instances grouped by kind (one draw each); blended ones far to near.
    auto byKind = [&](int a, int b) { return frame.meshes[a].mesh < frame.meshes[b].mesh; };
    std::stable_sort(opaqueOrder_.begin(), opaqueOrder_.end(), byKind);
    std::stable_sort(outlineOrder_.begin(), outlineOrder_.end(), byKind);
    std::stable_sort(transparentOrder_.begin(), transparentOrder_.end(),
                     [&](int a, int b) { return distances_[a] > distances_[b]; });
    appendBatches(frame, opaqueOrder_, false, opaque_);
    appendBatches(frame, outlineOrder_, true, outlines_);
    appendBatches(frame, transparentOrder_, false, transparent_);
    stats.outlines += static_cast<int>(outlineOrder_.size());

    // 3. Upload every instance of the frame at once, growing the buffer when needed.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (instances_.size() > instanceCapacity_)
    {
        instanceCapacity_ = std::max(instances_.size(), instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (!instances_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                        instances_.data());
}

void GlMeshPass::setFrameUniforms(const RenderFrame& frame, float outlineWidth, bool unlit)
{
    program_.use();
    const glm::mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(uCameraPosition_, 1, &frame.cameraPosition[0]);
    const float lightLength = glm::length(frame.lightDirection);
    const glm::vec3 light = lightLength > 0.0f ? frame.lightDirection / lightLength : glm::vec3(0.0f, -1.0f, 0.0f);
    glUniform3fv(uLightDirection_, 1, &light[0]);
    glUniform3fv(uLightColor_, 1, &frame.lightColor[0]);
    glUniform3fv(uAmbient_, 1, &frame.ambient[0]);
    glUniform4fv(uFogColor_, 1, &frame.fogColor[0]);
    glUniform2f(uFogRange_, frame.fogStart, frame.fogEnd);
    glUniform1f(uOutlineWidth_, outlineWidth);
    glUniform1f(uUnlit_, unlit ? 1.0f : 0.0f);
}

void GlMeshPass::drawBatches(const std::vector<Batch>& batches, bool twoSidedPlanes, RenderStats& stats)
{
    for (const Batch& batch : batches)
    {
        const GpuMesh& mesh = meshes_[static_cast<std::size_t>(batch.kind)];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // GLES 3.0 has no base instance, so the batch's first instance is an offset in the pointers.
        const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(InstanceData);
        const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  (void*)(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, (void*)(base + offsetof(InstanceData, color)));
        // Planes are seen from both sides (the fog sheet, the floor from below).
        const bool twoSided = twoSidedPlanes && batch.kind == MeshKind::Plane;
        if (twoSided)
            glDisable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
        if (twoSided)
            glEnable(GL_CULL_FACE);
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
}

void GlMeshPass::drawOpaque(const RenderFrame& frame, RenderStats& stats)
{
    setFrameUniforms(frame, 0.0f, false);
    drawBatches(opaque_, true, stats);
}

void GlMeshPass::drawOutlines(const RenderFrame& frame, RenderStats& stats)
{
    if (outlines_.empty())
        return;
    setFrameUniforms(frame, kOutlineWidth, true);
    drawBatches(outlines_, false, stats);
}

void GlMeshPass::drawTransparent(const RenderFrame& frame, RenderStats& stats)
{
    if (transparent_.empty())
        return;
    setFrameUniforms(frame, 0.0f, false);
    drawBatches(transparent_, true, stats);
}
} // namespace deepshaft
