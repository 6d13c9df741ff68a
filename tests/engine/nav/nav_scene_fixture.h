#pragma once
// Scenes built in code for the component tests: the floor-with-wall layout of nav_test_scene.h
// made of NavGeometry boxes (a 20 x 20 floor with its top at y = 0; a wall along z = 0 from
// x = -6 to the east edge, placed through a rotated and scaled transform; a separate 4 x 4
// platform east of the floor that no path reaches), in an engine whose bakes go to a
// per-test cache directory.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_system.h"

namespace st::test {

inline GameObject& AddNavBox(Scene& scene, const std::string& name, const Vec3& position, const Vec3& size,
                             nav::NavArea area, const Vec3& euler = Vec3(0), const Vec3& scale = Vec3(1)) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    NavGeometry& g = o.AddComponent<NavGeometry>();
    g.size = size;
    g.area = area;
    return o;
}

inline std::unique_ptr<Scene> FloorWithWallScene() {
    auto scene = std::make_unique<Scene>("NavTest");
    AddNavBox(*scene, "Floor", {0, -0.5f, 0}, {20, 1, 20}, nav::NavArea::Walkable);
    // Yawed 90 degrees, local z runs along world x: 16 long (x from -6 to 10), 0.5 thick, and
    // the scale makes it 2 high.
    AddNavBox(*scene, "Wall", {2, 1, 0}, {0.5f, 1, 16}, nav::NavArea::Obstacle, {0, 90, 0}, {1, 2, 1});
    AddNavBox(*scene, "Platform", {16, -0.5f, 0}, {4, 1, 4}, nav::NavArea::Walkable);
    GameObject& settings = scene->CreateObject("NavSettings");
    NavMeshSettings& s = settings.AddComponent<NavMeshSettings>();
    s.tileSize = 32;  // several tiles across the floor
    return scene;
}

class NavSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache_dir_ = std::filesystem::path(ST_BINARY_DIR) / "test-output" /
                     (std::string("navscene-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(cache_dir_);
        nav().SetCacheDirectory(cache_dir_);
    }
    void TearDown() override { std::filesystem::remove_all(cache_dir_); }

    NavSystem& nav() { return engine_.System<NavSystem>(); }

    static NavAgent& AddAgent(Scene& scene, const Vec3& position, const std::string& name = "Walker") {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetLocalPosition(position);
        return o.AddComponent<NavAgent>();
    }

    // Ticks until `done` holds (true) or `frames` have run (false).
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.Tick();
            if (done()) return true;
        }
        return false;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine_.Tick();
    }

    static float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

    Engine engine_{EngineConfig{.deterministic = true, .fixed_frame_dt = 1.0f / 60.0f}};
    std::filesystem::path cache_dir_;
};

}  // namespace st::test
