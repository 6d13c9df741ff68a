#pragma once
// CPU-side geometry of the procedural meshes: counter-clockwise triangles seen from outside,
// with per-vertex normals. The GPU copies live in MeshPass; this part needs no GL.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/render_frame.h"

namespace st::render {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::uint32_t TriangleCount() const { return static_cast<std::uint32_t>(indices.size() / 3); }
};

// Sizes are those documented at MeshKind.
MeshData BuildMesh(MeshKind kind);

MeshData BuildBox();
MeshData BuildSphere(int segments = 16, int rings = 10);
MeshData BuildCapsule(int segments = 12, int cap_rings = 3);
MeshData BuildCylinder(int segments = 16);
MeshData BuildPlane();
MeshData BuildQuad();

// Radius of a sphere about the origin that holds the whole unit mesh.
float MeshBoundingRadius(MeshKind kind);

const char* MeshKindName(MeshKind kind);

}  // namespace st::render
