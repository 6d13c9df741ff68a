// `schooltown --bake-navmesh SCENE` on scene files in a scratch asset directory.
#include "apps/schooltown/bake_navmesh.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/navmesh_cache_dir.h"
#include "engine/scene/asset_paths.h"
#include "engine/scene/scene_manager.h"

namespace st::app {
namespace {

namespace fs = std::filesystem;

// A floor and a wall, in the scene file format.
constexpr const char* kTown = R"({"format": 1, "name": "Town", "objects": [
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "NavGeometry", "fields": {"size": [20, 1, 20], "area": "Walkable"}}]},
  {"name": "Wall", "position": [2, 1, 0], "rotation": [0, 90, 0],
   "components": [{"type": "NavGeometry", "fields": {"size": [0.5, 2, 16], "area": "Obstacle"}}]},
  {"name": "Nav", "components": [{"type": "NavMeshSettings", "fields": {"tileSize": 32}}]}]})";

// Gives each test a directory tree named after it, with its own assets and data directories, so
// scenes are read from and navmeshes cached in scratch space, and tests do not see each other's
// cache entries.
class BakeCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(ST_BINARY_DIR) / "test-output" /
                (std::string("bakecmd-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An interrupted run can leave its tree behind. A cache entry surviving in it would turn
        // the first bake of the next run into an "already cached" one.
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets" / "scenes");
        fs::create_directories(root_ / "assets" / "prefabs");
        // The asset root outlives the fixture, so the old value is read before it is replaced and
        // put back in TearDown.
        old_assets_ = AssetRoot();
        SetAssetRoot((root_ / "assets").string());
        ::setenv("SCHOOLTOWN_DATA_DIR", (root_ / "data").c_str(), 1);
        WriteScene("Town", kTown);
    }
    void TearDown() override {
        ::unsetenv("SCHOOLTOWN_DATA_DIR");
        SetAssetRoot(old_assets_);
        fs::remove_all(root_);
    }
    // Writes or overwrites a scene file; the name without ".json" is what Bake takes. The stream
    // is a temporary, closed at the end of the statement, so the text is on disk before a command
    // reads it.
    void WriteScene(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "assets" / "scenes" / (name + ".json")) << text;
    }
    // What one run of the command leaves to check: its exit code and the text of both output
    // streams.
    struct Run {
        int code;
        std::string out, err;
    };
    // Runs the command in this process, with the asset root and data directory that SetUp put in
    // place, and collects what it prints.
    static Run Bake(const std::string& scene) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = BakeNavmeshCommand(scene);
        // Fetching the text also ends the capture. Both streams must be fetched on every run,
        // because gtest allows one capture per stream at a time and the next Bake starts new ones.
        Run r{code, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
        return r;
    }
    fs::path CacheDir() const { return root_ / "data" / nav::kNavMeshCacheDirName; }

    fs::path root_;
    std::string old_assets_;
};

TEST_F(BakeCommandTest, BakesIntoTheCacheThatTheSceneThenLoads) {
    // The data directory is fresh, so this run has to bake. The two boxes it counts are Ground and
    // Wall; the Nav object only carries settings.
    const Run first = Bake("Town");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("2 NavGeometry boxes"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find(" tiles, "), std::string::npos);
    EXPECT_NE(first.out.find("baked into: " + CacheDir().string() + "/navmesh-"), std::string::npos) << first.out;
    // Nothing changed since the first run, so the command must find its own entry instead of
    // baking again.
    const Run second = Bake("Town");
    EXPECT_EQ(second.code, 0);
    EXPECT_NE(second.out.find("already cached: "), std::string::npos) << second.out;

    // Playing the scene finds the same entry: the command and the engine build the same input.
    Engine engine;
    engine.System<NavSystem>();
    ASSERT_TRUE(engine.System<SceneManager>().LoadSceneNow("Town"));
    EXPECT_EQ(engine.System<NavSystem>().lastBuild().source, nav::CacheSource::Loaded);
    // The source says only that a cache entry was loaded; the path shows that it came from this
    // test's data directory.
    EXPECT_EQ(engine.System<NavSystem>().lastBuild().cache_file.parent_path(), CacheDir());
}

TEST_F(BakeCommandTest, ErrorsExitOneWithAMessage) {
    // Each case gets one stage further than the one before: no file, a file cut off in the middle,
    // a valid scene without geometry, and geometry with unusable settings. "Missing" is
    // deliberately never written.
    WriteScene("Plain", R"({"format": 1, "name": "Plain", "objects": [{"name": "A"}]})");
    WriteScene("Broken", R"({"format": 1, "name": "Broken", "objects": [)");
    // Ground is there so that the run gets past the geometry check and reaches the settings. The
    // message must name the object that holds them, Nav.
    WriteScene("BadSettings", R"({"format": 1, "name": "BadSettings", "objects": [
      {"name": "Ground", "components": [{"type": "NavGeometry"}]},
      {"name": "Nav", "components": [{"type": "NavMeshSettings", "fields": {"cellSize": 0}}]}]})");
    struct Case {
        const char* scene;
        const char* message;
    };
    const Case cases[] = {
        {"Missing", "scene 'Missing' not found"},
        {"Broken", "scene 'Broken' does not load"},
        {"Plain", "has no NavGeometry"},
        {"BadSettings", "NavMeshSettings on Nav): bake settings: cell_size must be > 0"},
    };
    for (const Case& c : cases) {
        const Run r = Bake(c.scene);
        EXPECT_EQ(r.code, 1) << c.scene;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A failed run reports on stderr alone.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
}  // namespace st::app
