/*
 * Checks the geometry of the built-in meshes: their extents, triangle winding, bounding radius and
 * normals. The parameterised tests run once for each row of the table near the end, which gives a
 * kind its expected bounds and says whether it is closed. Two further tests cover what holds only
 * for some kinds: the facing of the flat meshes and the roundness of the sphere and capsule.
 */
#include "engine/render/procedural_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace st::render {
namespace {

// The bounds are in the mesh's own space, before any model matrix. Plane and Quad are not closed:
// they pass through the origin, so their faces have no outward side to test.
struct MeshCase {
    MeshKind kind;
    glm::vec3 min;
    glm::vec3 max;
    bool closed;  // every face points away from the centre
};

void PrintTo(const MeshCase& c, std::ostream* os) { *os << MeshKindName(c.kind); }

class RenderProceduralMesh : public ::testing::TestWithParam<MeshCase> {};

TEST_P(RenderProceduralMesh, HasTheDocumentedBounds) {
    const MeshCase& c = GetParam();
    const MeshData mesh = BuildMesh(c.kind);
    ASSERT_FALSE(mesh.vertices.empty());
    // The limits start inside out, far beyond any mesh here, so the first vertex replaces both.
    glm::vec3 lo{1e9f};
    glm::vec3 hi{-1e9f};
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        // Comparing for nearness catches a mesh that falls short of its bounds as well as one that
        // exceeds them.
        EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << MeshKindName(c.kind) << " axis " << axis;
        EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << MeshKindName(c.kind) << " axis " << axis;
    }
}

TEST_P(RenderProceduralMesh, TrianglesAreValidAndWoundCounterClockwiseFromOutside) {
    const MeshCase& c = GetParam();
    const MeshData mesh = BuildMesh(c.kind);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_GT(mesh.TriangleCount(), 0u);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        // This has to stop the test on failure, because the lines below use the indices to read
        // vertices.
        for (std::size_t k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[t + k], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[t]];
        const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[t + 2]];
        // The cross product points to the side from which the corners run counter-clockwise, and
        // its length is twice the triangle's area, so a length near zero means a collapsed
        // triangle.
        const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(glm::length(face), 1e-7f) << MeshKindName(c.kind) << ": degenerate triangle " << t / 3;
        const glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
        const glm::vec3 mean_normal = a.normal + b.normal + d.normal;
        // The winding agrees with the vertex normals, and closed meshes face outwards.
        EXPECT_GT(glm::dot(face, mean_normal), 0.0f) << MeshKindName(c.kind) << " triangle " << t / 3;
        if (c.closed) {
            // The meshes are centred on the origin, so the centroid doubles as the outward
            // direction. On the box's +X face it has x = 0.5, and a face vector along +X gives a
            // positive product.
            EXPECT_GT(glm::dot(face, centroid), 0.0f) << MeshKindName(c.kind) << " triangle " << t / 3;
        }
    }
}

TEST_P(RenderProceduralMesh, BoundingRadiusIsTight) {
    const MeshKind kind = GetParam().kind;
    float farthest = 0.0f;
    for (const MeshVertex& v : BuildMesh(kind).vertices) farthest = std::max(farthest, glm::length(v.position));
    // There is no tolerance on this side, since a smaller radius would leave a vertex outside the
    // sphere. The next check keeps it from being needlessly large: for the box it must be close to
    // the corner distance, the square root of 0.75, about 0.866.
    EXPECT_GE(MeshBoundingRadius(kind), farthest);
    EXPECT_NEAR(MeshBoundingRadius(kind), farthest, 1e-3f);
}

TEST_P(RenderProceduralMesh, NormalsAreUnitLength) {
    const MeshData mesh = BuildMesh(GetParam().kind);
    for (const MeshVertex& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, RenderProceduralMesh,
    ::testing::Values(MeshCase{MeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      MeshCase{MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      MeshCase{MeshKind::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
                      MeshCase{MeshKind::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
                      MeshCase{MeshKind::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, false},
                      MeshCase{MeshKind::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false}),
    [](const ::testing::TestParamInfo<MeshCase>& p) { return std::string(MeshKindName(p.param.kind)); });

TEST(RenderProceduralMeshFacing, OneSidedMeshesFaceTheirDocumentedAxis) {
    for (const MeshVertex& v : BuildPlane().vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    for (const MeshVertex& v : BuildQuad().vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, 1));
}

TEST(RenderProceduralMeshFacing, RoundMeshesLieOnTheirSurface) {
    for (const MeshVertex& v : BuildSphere().vertices) EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-4f);
    // Capsule: distance to the inner segment y in [-0.5, 0.5] is the radius.
    for (const MeshVertex& v : BuildCapsule().vertices) {
        // Clamping y gives the nearest point of the segment. A pole at y = 1 is measured from y =
        // 0.5, while a vertex at y = 0.2 is measured straight out from the axis.
        const glm::vec3 axis_point{0.0f, std::clamp(v.position.y, -0.5f, 0.5f), 0.0f};
        EXPECT_NEAR(glm::length(v.position - axis_point), 0.5f, 1e-4f);
    }
}

}  // namespace
}  // namespace st::render
