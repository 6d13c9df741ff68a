// Scene geometry to bake input: boxes in their transforms, what a bake makes of floors, raised
// floors, stairs, ramps and buildings, and which components count.
#include "engine/nav/scene_nav_input.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/nav/bake.h"
#include "engine/nav/navmesh.h"
#include "nav_scene_fixture.h"

namespace st::nav {
namespace {

using test::AddNavBox;

// A face winds outward when its normal points the same way as the line from the box's centre to
// the triangle's centroid, which makes their dot product positive. Mirroring reverses the winding
// of transformed triangles, so AppendNavBox has to make up for it. The 36 indices are 6 faces of 2
// triangles.
TEST(SceneNavInput, BoxFacesWindOutwardInAnyTransform) {
    const Mat4 transforms[] = {
        Mat4(1),
        glm::scale(Mat4(1), Vec3(-1, 1, 1)),  // mirrored
        glm::rotate(glm::translate(Mat4(1), Vec3(3, 1, -2)), 0.7f, glm::normalize(Vec3(1, 2, 3))) *
            glm::scale(Mat4(1), Vec3(2, 0.5f, 1)),
    };
    for (const Mat4& world : transforms) {
        BakeInput in;
        ASSERT_TRUE(AppendNavBox(in, world, {0.5f, 0, 0}, {1, 2, 3}, NavArea::Walkable, BakeSettings{}));
        ASSERT_EQ(in.indices.size(), 36u);
        // The box is off centre in its own space, so the offset must go through the transform as
        // well.
        const Vec3 center = Vec3(world * Vec4(0.5f, 0, 0, 1));
        for (std::size_t t = 0; t < 12; ++t) {
            const Vec3 a = in.vertices[in.indices[t * 3]], b = in.vertices[in.indices[t * 3 + 1]],
                       c = in.vertices[in.indices[t * 3 + 2]];
            const Vec3 normal = glm::cross(b - a, c - a);
            EXPECT_GT(glm::dot(normal, (a + b + c) / 3.0f - center), 0.0f) << "triangle " << t;
        }
    }
}

TEST(SceneNavInput, DegenerateBoxesAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Mat4 world;
        Vec3 size;
    };
    // NaN needs care because it compares false with everything, so a plain "size <= 0" test would
    // let it pass. The last box has a good size and loses its height only through the world
    // matrix, so checking the size alone isn't enough.
    const Case cases[] = {
        {"zero size", Mat4(1), {1, 0, 1}},
        {"negative size", Mat4(1), {1, -1, 1}},
        {"not finite", Mat4(1), {nan, 1, 1}},
        {"flattened by its scale", glm::scale(Mat4(1), Vec3(1, 0, 1)), {1, 1, 1}},
    };
    for (const Case& c : cases) {
        BakeInput in;
        EXPECT_FALSE(AppendNavBox(in, c.world, Vec3(0), c.size, NavArea::Obstacle, BakeSettings{})) << c.name;
        // A refused box must leave the input as it was, with no vertices or blocked volume half
        // added.
        EXPECT_TRUE(in.vertices.empty() && in.blocked.empty()) << c.name;
    }
}

TEST(SceneNavInput, TakesActiveEnabledGeometryAndOneSettings) {
    Scene scene("Input");
    AddNavBox(scene, "Floor", Vec3(0), {10, 1, 10}, NavArea::Walkable);
    GameObject& hidden_parent = scene.CreateObject("Hidden");
    hidden_parent.SetActive(false);
    // The child itself stays active; it is left out only because its parent is inactive.
    AddNavBox(scene, "Child", Vec3(0), {1, 1, 1}, NavArea::Obstacle).SetParent(&hidden_parent, false);
    AddNavBox(scene, "Disabled", Vec3(0), {1, 1, 1}, NavArea::Obstacle).GetComponent<NavGeometry>()->SetEnabled(false);
    AddNavBox(scene, "Flat", Vec3(0), {1, 0, 1}, NavArea::Walkable);
    GameObject& first = scene.CreateObject("First");
    first.AddComponent<NavMeshSettings>().agentRadius = 0.5f;
    scene.CreateObject("Second").AddComponent<NavMeshSettings>();

    const SceneNavInput in = CollectSceneNavInput(scene);
    // Only the floor counts. The hidden child and the disabled box are dropped without a word,
    // while the flat box and the second settings component each give a warning, settings first.
    EXPECT_EQ(in.geometry_count, 1u);
    EXPECT_EQ(in.input.indices.size(), 36u);
    EXPECT_EQ(in.settings.agent_radius, 0.5f);
    EXPECT_EQ(in.settings_object, "First");
    ASSERT_EQ(in.warnings.size(), 2u);
    EXPECT_NE(in.warnings[0].find("Second"), std::string::npos);
    EXPECT_NE(in.warnings[1].find("Flat"), std::string::npos);
}

// One bake of a small town corner: open ground, a building, a raised deck reached by a stair,
// a gentle ramp and a steep one.
TEST(SceneNavInput, BakesFloorsStairsRampsAndBuildingsRight) {
    Scene scene("Corner");
    // Centred at -0.5 and 1 thick, so the walkable top is at y = 0.
    AddNavBox(scene, "Ground", {0, -0.5f, 0}, {44, 1, 44}, NavArea::Walkable);
    AddNavBox(scene, "Building", {10, 2, 10}, {8, 4, 8}, NavArea::Obstacle);
    AddNavBox(scene, "Deck", {-10, 2.85f, -10}, {8, 0.3f, 8}, NavArea::Walkable);  // top at 3
    for (int k = 0; k < 12; ++k) {  // 0.25 rise, 0.5 run, climbing north onto the deck's south edge
        // Each step is a solid box standing on the ground. Step 0 has its top at 0.25 and covers z
        // from -20 to -19.5; step 11 has its top at 3 and ends at z = -14, exactly at the deck's
        // edge and height.
        const float top = 0.25f * float(k + 1);
        AddNavBox(scene, "Step" + std::to_string(k), {-10, top * 0.5f, -19.75f + 0.5f * float(k)}, {3, top, 0.5f},
                  NavArea::Walkable);
    }
    // This one is tilted by 15 degrees and must stay walkable; the next, at 60 degrees, must not.
    GameObject& ramp = AddNavBox(scene, "Ramp", {10, 1, -10}, {3, 0.2f, 10}, NavArea::Walkable, {-15, 0, 0});
    GameObject& steep = AddNavBox(scene, "Steep", {-10, 1, 10}, {3, 0.2f, 4}, NavArea::Walkable, {-60, 0, 0});

    const SceneNavInput in = CollectSceneNavInput(scene);
    EXPECT_EQ(in.input.blocked.size(), 1u);  // the building
    const BakeResult baked = Bake(in.input, in.settings, 2);
    ASSERT_TRUE(baked.ok()) << baked.error;
    std::string error;
    const auto mesh = NavMesh::Create(baked.mesh, &error);
    ASSERT_TRUE(mesh) << error;

    // Takes the middle of the top face through the object's transform, so it is right for tilted
    // boxes too: for the ramp the height is 1 + 0.1 * cos 15°, about 1.1.
    const auto top_of = [](const GameObject& o) {
        return o.transform().TransformPoint({0, o.GetComponent<NavGeometry>()->size.y * 0.5f, 0});
    };
    struct Probe {
        const char* name;
        Vec3 point;
        std::optional<float> floor_y;  // nullopt: no mesh there
    };
    // The ground box runs on beneath the building, so the probe inside it shows that the obstacle
    // removes floor that would otherwise be there. The deck's underside is at 2.7, which leaves
    // room to walk below it.
    const Probe probes[] = {
        {"open ground", {0, 0, 0}, 0.0f},
        {"inside the building", {10, 0, 10}, std::nullopt},
        {"the building's roof", {10, 4, 10}, std::nullopt},
        {"on the deck", {-10, 3, -10}, 3.0f},
        {"under the deck", {-10, 0, -10}, 0.0f},
        {"on the gentle ramp", top_of(ramp), top_of(ramp).y},
        {"on the steep box", top_of(steep), std::nullopt},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        // The extent of 0.4 is far less than the 3 units between ground and deck, so a probe can't
        // be answered by the other level.
        const std::optional<glm::vec3> hit = mesh->NearestPoint(p.point, {0.4f, 0.4f, 0.4f});
        if (!p.floor_y) {
            // The streamed text is evaluated only when the expectation fails, which is when hit
            // holds a value.
            EXPECT_FALSE(hit) << hit->x << ", " << hit->y << ", " << hit->z;
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->y, *p.floor_y, 0.15f);
        // The hit must lie straight above or below the probe, so a neighbouring patch of mesh
        // doesn't count.
        EXPECT_LT(glm::length(Vec2(hit->x - p.point.x, hit->z - p.point.z)), 0.05f);
    }
    // The stair joins the ground to the deck.
    const NavPath up = mesh->FindPath({-10, 0, -21.5f}, {-10, 3, -10});
    // The start is 1.5 south of the first step, and a complete path needs all twelve rises to be
    // linked.
    EXPECT_EQ(up.status, PathStatus::Complete);
    ASSERT_FALSE(up.points.empty());
    // Ground also lies under the deck at this x and z, so the height shows that the path ended on
    // top.
    EXPECT_NEAR(up.points.back().y, 3.0f, 0.15f);
}

}  // namespace
}  // namespace st::nav
