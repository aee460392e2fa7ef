// Vertex and index arrays of the procedural primitives, centred on the origin:
// box 1 x 1 x 1; sphere of diameter 1; capsule and cylinder of radius 0.5 and height 2 along y;
// plane 10 x 10 in x-z facing +y. Triangles wind so that cross(b - a, c - a) points outward.
#pragma once
#include "platform/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace deepshaft
{
struct MeshVertex
{
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};        // unit, outward, used for lighting
    glm::vec3 outlineNormal{0.0f}; // unit, mean of the normals at this position (no cracks when pushed out)
};

struct MeshData
{
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
};

struct MeshDetail
{
    int segments = 24; // around the y axis
    int rings = 12;    // pole to pole for the sphere, per cap for the capsule
};

MeshData makeBoxMesh();
MeshData makeSphereMesh(MeshDetail detail = {});
MeshData makeCapsuleMesh(MeshDetail detail = {});
MeshData makeCylinderMesh(MeshDetail detail = {});
MeshData makePlaneMesh();
MeshData makePrimitiveMesh(MeshKind kind, MeshDetail detail = {});

// Radius of a sphere about the origin that holds the whole primitive (for visibility tests).
float primitiveBoundingRadius(MeshKind kind);
// Half the size along each axis of the box about the origin that holds the whole primitive.
glm::vec3 primitiveHalfExtents(MeshKind kind);
} // namespace deepshaft
