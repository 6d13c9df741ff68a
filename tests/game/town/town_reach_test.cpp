// The town's navigation mesh, baked from the prefab's NavGeometry as the game scene bakes it:
// every seat, entrance and place can be walked to from subway entrances 2, 3 and 4, ending
// within the arrival distance of the target.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/nav/bake.h"
#include "engine/nav/navmesh.h"
#include "engine/nav/scene_nav_input.h"
#include "game/persons/tables/place_info_defaults.h"
#include "tests/game/town/town_scene.h"
#include "tests/game/town/town_targets.h"

namespace st::test {
namespace {

constexpr float kArrival = 1.0f;  // persons arrive at squared distance below 1

// Bakes once for the suite and keeps the mesh, settings and timing after the loaded scene is gone.
// Each stage reports through error_, which SetUp requires to be empty, so a load, bake or creation
// failure fails every test here instead of leaving them to use a null mesh.
class TownNavigation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SceneLoadResult loaded = LoadTownScene();
        if (!loaded.ok()) {
            error_ = loaded.ErrorText();
            return;
        }
        nav::SceneNavInput in = nav::CollectSceneNavInput(*loaded.scene);
        settings_object_ = in.settings_object;
        settings_ = in.settings;
        // Warnings count as errors: a single one makes SetUp fail, even if the bake then succeeds.
        for (const std::string& w : in.warnings) error_ += w + "\n";
        // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1;
        // a machine with 16 threads uses 4.
        const int threads = int(std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
        const auto t0 = std::chrono::steady_clock::now();
        nav::BakeResult baked = nav::Bake(in.input, in.settings, threads);
        bake_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!baked.ok()) {
            error_ += baked.error;
            return;
        }
        std::string create_error;
        // The static raw pointer takes over ownership from the unique pointer, and
        // TearDownTestSuite deletes it.
        mesh_ = nav::NavMesh::Create(baked.mesh, &create_error).release();
        error_ += create_error;
    }
    static void TearDownTestSuite() {
        delete mesh_;
        mesh_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(error_.empty()) << error_;
        ASSERT_NE(mesh_, nullptr);
    }

    static nav::NavMesh* mesh_;
    static std::string error_;
    static std::string settings_object_;
    static nav::BakeSettings settings_;
    static double bake_seconds_;
};
nav::NavMesh* TownNavigation::mesh_ = nullptr;
std::string TownNavigation::error_;
std::string TownNavigation::settings_object_;
nav::BakeSettings TownNavigation::settings_;
double TownNavigation::bake_seconds_ = 0.0;

// Pins the agent read from the prefab's settings object, since other values would change which
// targets the reach test can get to. The bake time is only recorded in the test report, with no
// limit on it.
TEST_F(TownNavigation, BakesWithTheTownsAgent) {
    EXPECT_EQ(settings_object_, "Town/NavMeshSettings");
    EXPECT_FLOAT_EQ(settings_.agent_radius, 0.3f);
    EXPECT_FLOAT_EQ(settings_.agent_height, 1.8f);
    EXPECT_FLOAT_EQ(settings_.agent_max_climb, 0.35f);
    EXPECT_FLOAT_EQ(settings_.agent_max_slope, 45.0f);
    RecordProperty("bake_seconds", std::to_string(bake_seconds_));
}

TEST_F(TownNavigation, EveryTargetIsReachableFromEntrances2To4) {
    namespace pi = game::place_info_defaults;
    const std::vector<TownTarget> targets = AllTownTargets();
    std::ostringstream failures;
    int failed = 0;
    for (const int entrance : {2, 3, 4}) {
        // The entrance number is used directly as the table index. Entrances 0 and 1 are not
        // starting points, but they are still among the targets.
        const glm::vec3 from = pi::subway_entrance_list[std::size_t(entrance)];
        for (const TownTarget& t : targets) {
            // A complete path is not enough, because its last point may differ from the target.
            // The 3D distance between them, height included, must stay below kArrival: 0.9 passes
            // and exactly 1.0 fails. Failures are gathered instead of stopping at the first, so
            // one run lists every bad pair of entrance and target.
            const nav::NavPath path = mesh_->FindPath(from, t.position);
            std::string problem;
            if (path.status != nav::PathStatus::Complete || path.points.empty()) {
                problem = path.status == nav::PathStatus::Partial ? "unreachable" : "off the mesh";
            } else if (const float d = glm::distance(path.points.back(), t.position); d >= kArrival) {
                problem = "path ends " + std::to_string(d) + " away";
            }
            if (problem.empty()) continue;
            ++failed;
            failures << "\n  from entrance " << entrance << " to " << t.label << ": " << problem;
        }
    }
    EXPECT_EQ(failed, 0) << failures.str();
}

}  // namespace
}  // namespace st::test
