/*
 * Checks generated primitive meshes for the properties that drawing relies on: no holes,
 * consistent outward winding, unit normals and known extents. The closed shapes run through three
 * parameterized tests that share one case table, each building its mesh afresh. The helpers turn
 * index triples into directed edges and face normals, so topology and orientation are judged from
 * the triangles themselves. The box's outline normals and the open plane get tests of their own.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace deepshaft
{
namespace
{
struct ClosedCase
{
    const char* name;
    MeshKind kind;
    MeshDetail detail;
    glm::vec3 halfExtent; // expected half size along x, y, z
};

// The plane is absent because it is an open surface and would fail the edge test. Empty braces
// take the default detail; the coarse rows use very low detail, where gaps and collapsed triangles
// show most easily.
const ClosedCase kClosedCases[] = {
    {"Box", MeshKind::Box, {}, {0.5f, 0.5f, 0.5f}},
    {"Sphere", MeshKind::Sphere, {}, {0.5f, 0.5f, 0.5f}},
    {"CoarseSphere", MeshKind::Sphere, {3, 2}, {0.5f, 0.5f, 0.5f}},
    {"Capsule", MeshKind::Capsule, {}, {0.5f, 1.0f, 0.5f}},
    {"CoarseCapsule", MeshKind::Capsule, {4, 1}, {0.5f, 1.0f, 0.5f}},
    {"Cylinder", MeshKind::Cylinder, {}, {0.5f, 1.0f, 0.5f}},
};

using PositionKey = std::tuple<long, long, long>;
// Vertices at one place may be stored several times with different normals, so edges are matched
// by position and not by index. Rounding to steps of 0.0001 makes nearly equal floats share a key:
// 0.5 and 0.500001 both give 5000.
PositionKey keyOf(glm::vec3 p)
{
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Directed edges between welded positions, counted over all triangles.
std::map<std::pair<PositionKey, PositionKey>, int> directedEdges(const MeshData& mesh)
{
    std::map<std::pair<PositionKey, PositionKey>, int> edges;
    // The t + 2 bound leaves out an incomplete last triple instead of reading past the indices.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    {
        for (int e = 0; e < 3; ++e)
        {
            const glm::vec3 a = mesh.vertices[mesh.indices[t + e]].position;
            const glm::vec3 b = mesh.vertices[mesh.indices[t + (e + 1) % 3]].position;
            ++edges[{keyOf(a), keyOf(b)}];
        }
    }
    return edges;
}

// The cross product's direction follows the vertex order, which is what the winding checks need,
// and its length is twice the triangle's area. It stays unnormalized so that a collapsed triangle
// shows up as a length near zero.
glm::vec3 faceNormal(const MeshData& mesh, std::size_t t)
{
    const glm::vec3 a = mesh.vertices[mesh.indices[t]].position;
    const glm::vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
    const glm::vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
    return glm::cross(b - a, c - a);
}

class ClosedPrimitive : public testing::TestWithParam<ClosedCase>
{
};

TEST_P(ClosedPrimitive, EveryEdgeJoinsTwoTrianglesOfOppositeWinding)
{
    const MeshData mesh = makePrimitiveMesh(GetParam().kind, GetParam().detail);
    // These are fatal checks because the edge walk below indexes the vertices directly: a bad
    // index must end the test before it is used.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_FALSE(mesh.indices.empty());
    for (std::uint32_t index : mesh.indices)
        ASSERT_LT(index, mesh.vertices.size());
    // A closed, consistently wound surface uses each edge once in each direction.
    const auto edges = directedEdges(mesh);
    for (const auto& [edge, count] : edges)
    {
        EXPECT_EQ(count, 1) << "edge used twice in the same direction";
        // Two triangles sharing an edge run along it in opposite directions, so the neighbour is
        // found under the swapped key.
        const auto reverse = edges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != edges.end()) << "edge without a neighbour: the mesh has a hole";
    }
}

TEST_P(ClosedPrimitive, NormalsAreUnitAndPointOutward)
{
    const MeshData mesh = makePrimitiveMesh(GetParam().kind, GetParam().detail);
    for (const MeshVertex& v : mesh.vertices)
    {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::length(v.outlineNormal), 1.0f, 1e-4f);
        // Every shape is convex around the origin: outward means away from the centre.
        EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
        EXPECT_GT(glm::dot(v.outlineNormal, v.position), 0.0f);
    }
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
    {
        const glm::vec3 n = faceNormal(mesh, t);
        ASSERT_GT(glm::length(n), 1e-6f) << "degenerate triangle " << t / 3;
        // The centroid stands in for the outward direction, which holds because the shapes are
        // convex around the origin. A triangle wound the wrong way gives a negative dot product
        // with it.
        const glm::vec3 centre =
            (mesh.vertices[mesh.indices[t]].position + mesh.vertices[mesh.indices[t + 1]].position +
             mesh.vertices[mesh.indices[t + 2]].position) /
            3.0f;
        EXPECT_GT(glm::dot(n, centre), 0.0f) << "triangle " << t / 3 << " winds inward";
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(glm::dot(n, mesh.vertices[mesh.indices[t + k]].normal), 0.0f) << "normal against winding";
    }
}

TEST_P(ClosedPrimitive, SpansItsDocumentedSizeWithinItsBoundingRadius)
{
    const ClosedCase& c = GetParam();
    const MeshData mesh = makePrimitiveMesh(c.kind, c.detail);
    // The limits start inverted, so the first vertex replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices)
    {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_LE(glm::length(v.position), primitiveBoundingRadius(c.kind) + 1e-4f);
    }
    EXPECT_NEAR(hi.y, c.halfExtent.y, 1e-4f);
    EXPECT_NEAR(lo.y, -c.halfExtent.y, 1e-4f);
    // Round shapes with few segments do not reach their radius on every axis.
    EXPECT_LE(hi.x, c.halfExtent.x + 1e-4f);
    // With three vertices in a ring and the first on +z, the others sit at 120 degrees, so x
    // reaches 0.5 * sin(120 deg) = 0.433. That passes the limit of 0.5 * 0.7 = 0.35.
    EXPECT_GE(hi.x, c.halfExtent.x * 0.7f);
    EXPECT_LE(hi.z, c.halfExtent.z + 1e-4f);
    EXPECT_NEAR(hi.z, c.halfExtent.z, 1e-4f); // the first segment of every ring lies on +z
}

INSTANTIATE_TEST_SUITE_P(PrimitiveMeshes, ClosedPrimitive, testing::ValuesIn(kClosedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMeshes, BoxOutlineNormalsPointAlongTheCornerDiagonals)
{
    // Pushing every corner out along its diagonal grows the hull without opening its edges.
    const MeshData mesh = makeBoxMesh();
    // Six faces with four corners each: corners are not shared between faces, since each face has
    // its own normal. The three copies of a corner must still agree on the outline normal, or the
    // hull would split there.
    EXPECT_EQ(mesh.vertices.size(), 24u);
    for (const MeshVertex& v : mesh.vertices)
        EXPECT_NEAR(glm::length(v.outlineNormal - glm::normalize(v.position)), 0.0f, 1e-4f);
}

TEST(PrimitiveMeshes, PlaneIsATenUnitSquareFacingUp)
{
    const MeshData mesh = makePlaneMesh();
    ASSERT_EQ(mesh.indices.size(), 6u);
    for (const MeshVertex& v : mesh.vertices)
    {
        EXPECT_EQ(v.normal, glm::vec3(0.0f, 1.0f, 0.0f));
        EXPECT_FLOAT_EQ(v.position.y, 0.0f);
        EXPECT_FLOAT_EQ(std::fabs(v.position.x), 5.0f);
        EXPECT_FLOAT_EQ(std::fabs(v.position.z), 5.0f);
    }
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
        EXPECT_GT(faceNormal(mesh, t).y, 0.0f) << "the plane must face +y";
    // Open surface: the four rim edges have no partner.
    int rim = 0;
    // Two triangles give six directed edges. The shared diagonal appears once each way and cancels
    // out, which leaves the four sides.
    const auto edges = directedEdges(mesh);
    for (const auto& [edge, count] : edges)
        rim += edges.count({edge.second, edge.first}) == 0 ? 1 : 0;
    EXPECT_EQ(rim, 4);
}
} // namespace
} // namespace deepshaft
