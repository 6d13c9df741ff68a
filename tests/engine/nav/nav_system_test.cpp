// The navigation system's scene path: bake on activation through the cache, the data directory,
// and the debug mesh.
#include "engine/nav/nav_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_detail_area.h"
#include "engine/nav/navmesh_cache_dir.h"
#include "nav_scene_fixture.h"

namespace st::test {
namespace {

namespace fs = std::filesystem;

class NavSystemTest : public NavSceneTest {
protected:
    // Activates the floor-with-wall scene with the wall moved by `wall_shift` along x.
    const NavBuildReport& Activate(float wall_shift = 0.0f) {
        auto scene = FloorWithWallScene();
        GameObject* wall = scene->FindPath("Wall");
        wall->transform().SetLocalPosition(wall->transform().localPosition() + Vec3(wall_shift, 0, 0));
        AddAgent(*scene, {-2, 0, -5});
        engine_.SetScene(std::move(scene));
        return nav().lastBuild();
    }
};

TEST_F(NavSystemTest, CacheIsReusedRebuiltOnChangeAndIgnoredWhenCorrupt) {
    const NavBuildReport first = Activate();
    ASSERT_TRUE(first.has_mesh) << first.error;
    EXPECT_EQ(first.geometry_count, 3u);
    EXPECT_EQ(first.source, nav::CacheSource::Baked);
    EXPECT_EQ(first.cache_file.parent_path(), cache_dir_);
    ASSERT_TRUE(fs::exists(first.cache_file));
    EXPECT_GT(first.tiles, 1);
    EXPECT_EQ(nav().crowd()->size(), 1);

    const NavBuildReport again = Activate();
    EXPECT_EQ(again.source, nav::CacheSource::Loaded);
    EXPECT_EQ(again.cache_file, first.cache_file);

    const NavBuildReport moved = Activate(1.0f);
    EXPECT_EQ(moved.source, nav::CacheSource::Baked);
    EXPECT_NE(moved.cache_file, first.cache_file);

    {
        std::ofstream damage(first.cache_file, std::ios::binary | std::ios::trunc);
        damage << "not a navmesh";
    }
    LogCapture log;
    const NavBuildReport repaired = Activate();
    EXPECT_TRUE(repaired.has_mesh);
    EXPECT_EQ(repaired.source, nav::CacheSource::Baked);
    EXPECT_TRUE(log.Contains("rejected"));
    EXPECT_EQ(Activate().source, nav::CacheSource::Loaded);  // the file was written again
}

TEST_F(NavSystemTest, CachesInTheDataDirectoryByDefault) {
    const fs::path data = cache_dir_ / "data";
    ::setenv("SCHOOLTOWN_DATA_DIR", data.c_str(), 1);
    nav().SetCacheDirectory({});
    const NavBuildReport report = Activate();
    ::unsetenv("SCHOOLTOWN_DATA_DIR");
    EXPECT_EQ(report.cache_file.parent_path(), data / nav::kNavMeshCacheDirName);
    EXPECT_TRUE(fs::exists(report.cache_file));
}

TEST_F(NavSystemTest, AnUnwritableCacheIsNotReportedAsStored) {
    fs::create_directories(cache_dir_);
    const fs::path blocked = cache_dir_ / "a-file";
    std::ofstream(blocked) << "x";
    nav().SetCacheDirectory(blocked / "cache");
    LogCapture log;
    const NavBuildReport report = Activate();
    EXPECT_TRUE(report.has_mesh);
    EXPECT_FALSE(report.cache_stored);
    EXPECT_TRUE(log.Contains("navmesh baked into memory")) << ::testing::PrintToString(log.Texts(LogLevel::Info));
    EXPECT_FALSE(log.Contains("baked into " + blocked.string()));
}

TEST_F(NavSystemTest, DebugMeshCoversTheFloor) {
    Activate();
    const nav::NavDebugMesh& mesh = nav().DebugMesh();
    ASSERT_FALSE(mesh.polygons.empty());
    EXPECT_EQ(mesh.triangle_vertices.size() % 3, 0u);
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.triangle_vertices.size(); i += 3) {
        const Vec3& a = mesh.triangle_vertices[i];
        area += 0.5f * glm::length(glm::cross(mesh.triangle_vertices[i + 1] - a, mesh.triangle_vertices[i + 2] - a));
        EXPECT_NEAR(a.y, 0.0f, 0.3f);
    }
    for (const nav::NavDebugPolygon& p : mesh.polygons) EXPECT_EQ(p.area, nav::NavArea::Walkable);
    // The floor less its border and the wall's strip eroded by the radius (0.4 in whole cells),
    // plus the platform: about 357, less what the simplified contours cut off.
    const float expected = 19.2f * 19.2f - 16.4f * 1.3f + 3.2f * 3.2f;
    EXPECT_GT(area, expected * 0.9f);
    EXPECT_LT(area, expected * 1.05f);

    engine_.SetScene(std::make_unique<Scene>("Empty"));
    EXPECT_FALSE(nav().hasNavMesh());
    EXPECT_TRUE(nav().DebugMesh().polygons.empty());
}

TEST_F(NavSystemTest, FailedBakeLeavesStraightLineWalking) {
    auto scene = FloorWithWallScene();
    scene->FindPath("NavSettings")->GetComponent<NavMeshSettings>()->cellSize = -1.0f;
    NavAgent& agent = AddAgent(*scene, {-2, 0, -5});
    LogCapture log;
    engine_.SetScene(std::move(scene));
    EXPECT_FALSE(nav().hasNavMesh());
    EXPECT_NE(nav().lastBuild().error.find("cell_size"), std::string::npos) << nav().lastBuild().error;
    EXPECT_EQ(log.Errors().size(), 1u);
    agent.SetDestination({-2, 0, -3});
    Run(120);
    EXPECT_LT(FlatDistance(agent.transform().position(), {-2, 0, -3}), 1e-3f);
}

TEST_F(NavSystemTest, AgentAddedToARunningSceneJoinsAtOnce) {
    Activate();
    GameObject& late = engine_.scene().CreateObject("Late");
    late.transform().SetPosition({5, 0, 5});
    NavAgent& agent = late.AddComponent<NavAgent>();
    EXPECT_EQ(nav().crowd()->size(), 2);
    agent.SetDestination({5, 0, 8});
    EXPECT_TRUE(RunUntil([&] { return FlatDistance(agent.transform().position(), {5, 0, 8}) < 0.3f; }, 300));
}

// The detail area follows its object; an agent that walks into it from outside (and out of
// it again) keeps its path and arrives; switched off, every agent is in full detail.
TEST_F(NavSystemTest, DetailAreaFollowsItsObjectAndAgentsCrossingItArrive) {
    auto scene = FloorWithWallScene();
    NavAgent& agent = AddAgent(*scene, {-8, 0, -8});
    GameObject& watcher = scene->CreateObject("Watcher");
    watcher.transform().SetLocalPosition({-7, 0, 0});  // by the west end of the wall
    NavDetailArea& area = watcher.AddComponent<NavDetailArea>();
    area.radius = 3.0f;
    engine_.SetScene(std::move(scene));
    ASSERT_TRUE(nav().hasNavMesh());
    Run(1);
    EXPECT_EQ(nav().detail_radius(), 3.0f);
    EXPECT_LT(FlatDistance(nav().detail_center(), {-7, 0, 0}), 1e-4f);

    // From outside the area around the wall's end, through the area, to a point beyond it.
    const Vec3 target{-8, 0, 8};
    agent.SetDestination(target);
    bool inside = false, outside_again = false;
    EXPECT_TRUE(RunUntil(
        [&] {
            const float d = FlatDistance(agent.transform().position(), {-7, 0, 0});
            inside = inside || d < 3.0f;
            outside_again = outside_again || (inside && d > 3.0f);
            return FlatDistance(agent.transform().position(), target) < 0.3f;
        },
        900));
    EXPECT_TRUE(inside);
    EXPECT_TRUE(outside_again);

    watcher.SetActive(false);
    EXPECT_EQ(nav().detail_radius(), 0.0f);
}

// What the crowd does not move costs its object nothing: a stopped agent's transform (and so
// every system that follows it) is left alone frame after frame, in the detail area and
// outside it; a far walker's object moves only in the frames of its steps (every 2, 4 or 8
// frames by its distance from the area), as far as at full rate, and its facing keeps up.
TEST_F(NavSystemTest, StoppedAgentsLeaveTheirObjectsAloneAndFarWalkersKeepPace) {
    struct Case {
        float area_radius;  // the walker, 19 to 22 units from the area's centre, is ...
        int step_interval;
    };
    const Case cases[] = {{11.0f, 2}, {6.0f, 4}, {3.0f, 8}};  // ... within 2, 4 and beyond 4 radii
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area_radius);
        auto scene = FloorWithWallScene();
        NavAgent& near_stopped = AddAgent(*scene, {-8, 0, -8}, "NearStopped");
        NavAgent& far_stopped = AddAgent(*scene, {8, 0, 8}, "FarStopped");
        NavAgent& walker = AddAgent(*scene, {2, 0, 8}, "Walker");
        walker.speed = 2.0f;
        GameObject& watcher = scene->CreateObject("Watcher");
        watcher.transform().SetLocalPosition({-8, 0, -8});
        watcher.AddComponent<NavDetailArea>().radius = c.area_radius;
        engine_.SetScene(std::move(scene));
        ASSERT_TRUE(nav().hasNavMesh());
        near_stopped.SetDestination({-8, 0, -4});
        far_stopped.SetDestination({8, 0, 4});
        near_stopped.Stop();
        far_stopped.Stop();
        walker.SetDestination({8, 0, 8});  // along the north edge, away from the area
        Run(30);                            // paths planned, the walker up to speed

        const std::uint64_t near_version = near_stopped.transform().Version();
        const std::uint64_t far_version = far_stopped.transform().Version();
        const Vec3 start = walker.transform().position();
        int frames_moved = 0;
        for (int frame = 0; frame < 120; ++frame) {
            const std::uint64_t before = walker.transform().Version();
            engine_.Tick();
            frames_moved += walker.transform().Version() != before;
        }
        EXPECT_EQ(near_stopped.transform().Version(), near_version);
        EXPECT_EQ(far_stopped.transform().Version(), far_version);
        EXPECT_EQ(frames_moved, 120 / c.step_interval);
        EXPECT_NEAR(FlatDistance(walker.transform().position(), start), 4.0f, 0.05f);  // two seconds at speed 2
        EXPECT_GT(glm::dot(walker.transform().forward(), Vec3(1, 0, 0)), 0.99f);
    }
}

// A far agent is visited only in the frames of its steps, yet what was set on it meanwhile
// reaches the crowd before its next step: a position set by hand stays on the object (the
// crowd's old position never overwrites it) and the agent walks on from there; a new speed
// is the speed of its next steps.
TEST_F(NavSystemTest, FarAgentsTakeHandMovesAndSpeedChangesAtTheirNextStep) {
    auto scene = FloorWithWallScene();
    NavAgent& moved = AddAgent(*scene, {2, 0, 8}, "Moved");
    NavAgent& hurried = AddAgent(*scene, {2, 0, 5}, "Hurried");
    moved.speed = hurried.speed = 2.0f;
    GameObject& watcher = scene->CreateObject("Watcher");
    watcher.transform().SetLocalPosition({-8, 0, -8});
    watcher.AddComponent<NavDetailArea>().radius = 3.0f;  // both more than 4 radii away: a step every 8 frames
    engine_.SetScene(std::move(scene));
    ASSERT_TRUE(nav().hasNavMesh());
    moved.SetDestination({8, 0, 8});
    hurried.SetDestination({8, 0, 5});
    Run(30);
    // Right after a step.
    auto after_step = [&](NavAgent& agent) {
        return RunUntil([&, version = agent.transform().Version()] { return agent.transform().Version() != version; },
                        8);
    };
    ASSERT_TRUE(after_step(hurried));
    hurried.speed = 4.0f;
    const Vec3 from = hurried.transform().position();
    Run(64);  // eight steps of 8/60 s, from the first at the new speed (reached at the acceleration)
    const float walked = FlatDistance(hurried.transform().position(), from);
    EXPECT_GT(walked, 3.8f);
    EXPECT_LT(walked, 4.0f * 64.0f / 60.0f);

    ASSERT_TRUE(after_step(moved));
    const Vec3 hand{0, 0, 6};
    moved.transform().SetPosition(hand);
    // It stays there until its next step warps it (and plans again), and the one after that
    // moves it on from there, as far as the frames allow.
    int frames = 0;
    EXPECT_TRUE(RunUntil(
        [&] {
            ++frames;
            return moved.transform().position() != hand;
        },
        17));
    EXPECT_LE(FlatDistance(moved.transform().position(), hand), 2.0f * float(frames) / 60.0f + 0.01f);
    EXPECT_TRUE(RunUntil([&] { return FlatDistance(moved.transform().position(), {8, 0, 8}) < 0.3f; }, 600));
}

// An agent walking into the detail area is visited in every frame from then on: it moves every
// frame, and a position set by hand is taken at the next frame.
TEST_F(NavSystemTest, AnAgentInsideTheDetailAreaIsVisitedEveryFrame) {
    auto scene = FloorWithWallScene();
    NavAgent& agent = AddAgent(*scene, {-8, 0, 7});
    agent.speed = 2.0f;
    GameObject& watcher = scene->CreateObject("Watcher");
    watcher.transform().SetLocalPosition({-8, 0, -6});
    watcher.AddComponent<NavDetailArea>().radius = 3.0f;  // the agent starts more than 4 radii away
    engine_.SetScene(std::move(scene));
    ASSERT_TRUE(nav().hasNavMesh());
    agent.SetDestination({-8, 0, -9});  // through the area's centre
    ASSERT_TRUE(RunUntil([&] { return FlatDistance(agent.transform().position(), {-8, 0, -6}) < 2.5f; }, 600));
    for (int frame = 0; frame < 20; ++frame) {
        const std::uint64_t before = agent.transform().Version();
        engine_.Tick();
        EXPECT_NE(agent.transform().Version(), before) << frame;
    }
    const Vec3 hand = agent.transform().position() + Vec3(1, 0, 0);
    agent.transform().SetPosition(hand);
    engine_.Tick();
    EXPECT_LT(FlatDistance(agent.transform().position(), hand), 0.05f);
    EXPECT_TRUE(RunUntil([&] { return FlatDistance(agent.transform().position(), {-8, 0, -9}) < 0.3f; }, 600));
}

}  // namespace
}  // namespace st::test
