/*
 * Bakes the floor-with-wall scene anew for each test and queries the resulting NavMesh for nearest
 * points, paths and debug triangles. The expected numbers come from the scene's layout: the wall
 * can be passed only west of x = -6, and the platform has no link to the floor. Tolerances leave
 * room for the 0.2 by 0.1 cells of the test settings.
 */
#include "engine/nav/navmesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "nav_test_scene.h"

namespace st::nav {
namespace {

class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        mesh_ = test::BakeMesh(test::FloorWithWall(), test::TestSettings());
        // A fatal failure here keeps the test body from running, so the tests may dereference
        // mesh_ unchecked.
        ASSERT_TRUE(mesh_);
    }
    std::unique_ptr<NavMesh> mesh_;
};

TEST_F(NavMeshTest, NearestPointSnapsOntoTheFloorWithinTheExtent) {
    const std::optional<glm::vec3> p = mesh_->NearestPoint({3.0f, 0.8f, 5.0f}, {0.5f, 1.0f, 0.5f});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 3.0f, 1e-3f);
    EXPECT_NEAR(p->y, 0.0f, 0.15f);
    // From y = 5 an extent of 1 reaches down only to y = 4, while the first query at 0.8 reaches
    // the floor.
    EXPECT_FALSE(mesh_->NearestPoint({3.0f, 5.0f, 5.0f}, {0.5f, 1.0f, 0.5f}));
}

TEST_F(NavMeshTest, PathGoesAroundTheWall) {
    const NavPath path = mesh_->FindPath({5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f});
    ASSERT_EQ(path.status, PathStatus::Complete);
    // The straight line at x = 5 crosses the wall, so start and end alone can't be the answer: at
    // least one corner lies between.
    ASSERT_GE(path.points.size(), 3u);
    EXPECT_LT(glm::distance(path.points.back(), glm::vec3(5.0f, 0.0f, 5.0f)), 0.2f);
    bool passed_the_end = false;
    for (const glm::vec3& p : path.points) passed_the_end |= p.x < test::kWallWestEnd;
    EXPECT_TRUE(passed_the_end);
}

TEST_F(NavMeshTest, DestinationsOffTheMeshAndUnreachable) {
    const NavPath beyond = mesh_->FindPath({5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, -13.0f});
    ASSERT_EQ(beyond.status, PathStatus::Complete);
    // The floor edge: one ledge cell and the agent radius in from z = -10.
    EXPECT_NEAR(beyond.points.back().z, -9.4f, 0.1f);
    EXPECT_NEAR(beyond.points.back().x, 5.0f, 0.1f);

    const NavPath island = mesh_->FindPath({5.0f, 0.0f, 5.0f}, {16.0f, 0.0f, 0.0f});
    ASSERT_EQ(island.status, PathStatus::Partial);
    // The floor's east edge, where it comes nearest the island.
    EXPECT_GT(island.points.back().x, 9.0f);
    EXPECT_LT(std::abs(island.points.back().z), 1.0f);

    // Three units past the edge still snapped to the floor above; 182 units past the platform
    // there is no mesh near enough, so no path at all.
    EXPECT_EQ(mesh_->FindPath({5.0f, 0.0f, 5.0f}, {200.0f, 0.0f, 0.0f}).status, PathStatus::None);
}

TEST_F(NavMeshTest, DebugMeshCoversTheFloorButNotTheWall) {
    const NavDebugMesh debug = mesh_->DebugMesh();
    ASSERT_EQ(debug.polygons.size(), mesh_->polygon_count());
    float area = 0.0f;
    std::uint32_t triangles = 0;
    for (const NavDebugPolygon& poly : debug.polygons) {
        EXPECT_EQ(poly.area, NavArea::Walkable);
        // The triangle ranges must follow one another without gaps: counts of 2 and 3 give first
        // triangles 0 and 2, and the next polygon starts at 5.
        EXPECT_EQ(poly.first_triangle, triangles);
        triangles += poly.triangle_count;
    }
    ASSERT_EQ(debug.triangle_vertices.size(), std::size_t(triangles) * 3);
    for (std::size_t i = 0; i < debug.triangle_vertices.size(); i += 3) {
        const glm::vec3& a = debug.triangle_vertices[i];
        const glm::vec3& b = debug.triangle_vertices[i + 1];
        const glm::vec3& c = debug.triangle_vertices[i + 2];
        // Half the length of the cross product is the triangle's area whichever way it winds.
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
        const glm::vec3 centre = (a + b + c) / 3.0f;
        EXPECT_FALSE(centre.x > test::kWallWestEnd && std::abs(centre.z) < 0.25f) << "triangle on the wall";
    }
    // Floor and platform shrunk by the ledge and the agent radius, minus the wall and its margin.
    EXPECT_GT(area, 18.6f * 18.6f - 17.0f * 1.4f);
    EXPECT_LT(area, 19.2f * 19.2f);
}

}  // namespace
}  // namespace st::nav
