// Procedural primitives. Round shapes share one vertex per position along the seam and one
// vertex per pole, so they are closed without welding; the box and cylinder caps split their
// vertices to keep hard edges.
#include "platform/render/PrimitiveMeshes.h"

#include "platform/core/Assert.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace deepshaft
{
namespace
{
constexpr float kTwoPi = 6.28318530718f;
constexpr float kHalfPi = 1.57079632679f;

std::uint32_t addVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal)
{
    mesh.vertices.push_back({position, glm::normalize(normal), {}});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

void addTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Quad a-b-c-d given counter-clockwise when seen from outside (in a right-handed reading).
void addQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    addTriangle(mesh, a, b, c);
    addTriangle(mesh, a, c, d);
}

// Averages the normals of the vertices that share a position, for the outline hull.
void computeOutlineNormals(MeshData& mesh)
{
    using Key = std::tuple<long, long, long>;
    auto keyOf = [](glm::vec3 p) {
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<Key, glm::vec3> sums;
    for (const MeshVertex& v : mesh.vertices)
        sums[keyOf(v.position)] += v.normal;
    for (MeshVertex& v : mesh.vertices)
    {
        const glm::vec3 sum = sums[keyOf(v.position)];
        v.outlineNormal = glm::length(sum) > 1e-6f ? glm::normalize(sum) : v.normal;
    }
}

// A ring of `segments` vertices at height y and radius r, with the given normal per angle.
template <class NormalFn> std::uint32_t addRing(MeshData& mesh, int segments, float y, float r, NormalFn normalAt)
{
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int i = 0; i < segments; ++i)
    {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 dir{std::sin(angle), 0.0f, std::cos(angle)};
        addVertex(mesh, {dir.x * r, y, dir.z * r}, normalAt(dir));
    }
    return first;
}

// Joins a lower ring to the ring above it (both `segments` long, seam shared by wrapping).
void joinRings(MeshData& mesh, int segments, std::uint32_t lower, std::uint32_t upper)
{
    for (int i = 0; i < segments; ++i)
    {
        const auto j = static_cast<std::uint32_t>((i + 1) % segments);
        const auto k = static_cast<std::uint32_t>(i);
        // Angles grow from +z toward +x, which runs clockwise seen from above, so the outward
        // counter-clockwise order is lower[j], upper[j], upper[k], lower[k].
        addQuad(mesh, lower + j, upper + j, upper + k, lower + k);
    }
}

// Closes a ring with a fan to a single pole vertex; `top` tells which side faces out.
void capRingWithPole(MeshData& mesh, int segments, std::uint32_t ring, std::uint32_t pole, bool top)
{
    for (int i = 0; i < segments; ++i)
    {
        const auto a = ring + static_cast<std::uint32_t>(i);
        const auto b = ring + static_cast<std::uint32_t>((i + 1) % segments);
        if (top)
            addTriangle(mesh, pole, a, b);
        else
            addTriangle(mesh, pole, b, a);
    }
}

// Rounded body: a column of rings from bottom pole to top pole. Each row is {y, radius, normal y}.
MeshData makeRoundBody(int segments, const std::vector<glm::vec3>& rows, float bottomY, float topY)
{
    MeshData mesh;
    const std::uint32_t bottom = addVertex(mesh, {0.0f, bottomY, 0.0f}, {0.0f, -1.0f, 0.0f});
    std::vector<std::uint32_t> rings;
    for (const glm::vec3& row : rows)
    {
        const float ny = row.z;
        const float nr = std::sqrt(std::max(0.0f, 1.0f - ny * ny));
        rings.push_back(addRing(mesh, segments, row.x, row.y,
                                [&](glm::vec3 dir) {
                                    return glm::vec3{dir.x * nr, ny, dir.z * nr};
                                }));
    }
    const std::uint32_t top = addVertex(mesh, {0.0f, topY, 0.0f}, {0.0f, 1.0f, 0.0f});
    capRingWithPole(mesh, segments, rings.front(), bottom, false);
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
        joinRings(mesh, segments, rings[i], rings[i + 1]);
    capRingWithPole(mesh, segments, rings.back(), top, true);
    computeOutlineNormals(mesh);
    return mesh;
}
} // namespace

MeshData makeBoxMesh()
{
    MeshData mesh;
    // Each face: outward normal and two in-plane axes u, v with cross(u, v) = normal.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& face : faces)
    {
        const glm::vec3 n = face[0], u = face[1] * 0.5f, v = face[2] * 0.5f, c = n * 0.5f;
        const std::uint32_t a = addVertex(mesh, c - u - v, n);
        const std::uint32_t b = addVertex(mesh, c + u - v, n);
        const std::uint32_t d = addVertex(mesh, c + u + v, n);
        const std::uint32_t e = addVertex(mesh, c - u + v, n);
        addQuad(mesh, a, b, d, e);
    }
    computeOutlineNormals(mesh);
    return mesh;
}

MeshData makeSphereMesh(MeshDetail detail)
{
    DS_ASSERT(detail.segments >= 3 && detail.rings >= 2, "sphere needs 3 segments and 2 rings");
    std::vector<glm::vec3> rows;
    for (int i = 1; i < detail.rings; ++i)
    {
        const float polar = -kHalfPi + kHalfPi * 2.0f * static_cast<float>(i) / static_cast<float>(detail.rings);
        rows.push_back({0.5f * std::sin(polar), 0.5f * std::cos(polar), std::sin(polar)});
    }
    return makeRoundBody(detail.segments, rows, -0.5f, 0.5f);
}

MeshData makeCapsuleMesh(MeshDetail detail)
{
    DS_ASSERT(detail.segments >= 3 && detail.rings >= 1, "capsule needs 3 segments and 1 ring");
    // Two hemispheres of radius 0.5 whose centres sit 0.5 above and below the middle.
    const int capRings = std::max(detail.rings / 2, 1);
    std::vector<glm::vec3> rows;
    for (int i = 1; i <= capRings; ++i)
    {
        const float polar = -kHalfPi + kHalfPi * static_cast<float>(i) / static_cast<float>(capRings);
        rows.push_back({-0.5f + 0.5f * std::sin(polar), 0.5f * std::cos(polar), std::sin(polar)});
    }
    for (int i = 0; i < capRings; ++i)
    {
        const float polar = kHalfPi * static_cast<float>(i) / static_cast<float>(capRings);
        rows.push_back({0.5f + 0.5f * std::sin(polar), 0.5f * std::cos(polar), std::sin(polar)});
    }
    return makeRoundBody(detail.segments, rows, -1.0f, 1.0f);
}

MeshData makeCylinderMesh(MeshDetail detail)
{
    DS_ASSERT(detail.segments >= 3, "cylinder needs 3 segments");
    const int n = detail.segments;
    MeshData mesh;
    auto side = [](glm::vec3 dir) { return dir; };
    const std::uint32_t lower = addRing(mesh, n, -1.0f, 0.5f, side);
    const std::uint32_t upper = addRing(mesh, n, 1.0f, 0.5f, side);
    joinRings(mesh, n, lower, upper);
    // Flat caps with their own vertices, so the rim stays a hard edge.
    const std::uint32_t bottomRing = addRing(mesh, n, -1.0f, 0.5f, [](glm::vec3) { return glm::vec3{0, -1, 0}; });
    const std::uint32_t bottom = addVertex(mesh, {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    capRingWithPole(mesh, n, bottomRing, bottom, false);
    const std::uint32_t topRing = addRing(mesh, n, 1.0f, 0.5f, [](glm::vec3) { return glm::vec3{0, 1, 0}; });
    const std::uint32_t top = addVertex(mesh, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    capRingWithPole(mesh, n, topRing, top, true);
    computeOutlineNormals(mesh);
    return mesh;
}

MeshData makePlaneMesh()
{
    MeshData mesh;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const std::uint32_t a = addVertex(mesh, {-5.0f, 0.0f, -5.0f}, up);
    const std::uint32_t b = addVertex(mesh, {-5.0f, 0.0f, 5.0f}, up);
    const std::uint32_t c = addVertex(mesh, {5.0f, 0.0f, 5.0f}, up);
    const std::uint32_t d = addVertex(mesh, {5.0f, 0.0f, -5.0f}, up);
    addQuad(mesh, a, b, c, d);
    computeOutlineNormals(mesh);
    return mesh;
}

MeshData makePrimitiveMesh(MeshKind kind, MeshDetail detail)
{
    switch (kind)
    {
    case MeshKind::Box:
        return makeBoxMesh();
    case MeshKind::Sphere:
        return makeSphereMesh(detail);
    case MeshKind::Capsule:
        return makeCapsuleMesh(detail);
    case MeshKind::Cylinder:
        return makeCylinderMesh(detail);
    case MeshKind::Plane:
        return makePlaneMesh();
    }
    DS_ASSERT(false, "unknown mesh kind");
    return {};
}

float primitiveBoundingRadius(MeshKind kind)
{
    switch (kind)
    {
    case MeshKind::Box:
        return 0.8660254f; // half the cube's diagonal
    case MeshKind::Sphere:
        return 0.5f;
    case MeshKind::Capsule:
        return 1.0f;
    case MeshKind::Cylinder:
        return 1.118034f; // sqrt(1 + 0.25)
    case MeshKind::Plane:
        return 7.0710678f;
    }
    return 1.0f;
}

glm::vec3 primitiveHalfExtents(MeshKind kind)
{
    switch (kind)
    {
    case MeshKind::Box:
    case MeshKind::Sphere:
        return glm::vec3(0.5f);
    case MeshKind::Capsule:
    case MeshKind::Cylinder:
        return {0.5f, 1.0f, 0.5f};
    case MeshKind::Plane:
        return {5.0f, 0.0f, 5.0f};
    }
    return glm::vec3(1.0f);
}
} // namespace deepshaft
