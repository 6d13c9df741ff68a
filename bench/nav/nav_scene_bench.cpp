// Navigation through the scene: activating the town scene (input from its NavGeometry, the
// navmesh cache cold and warm, the crowd), and NavAgent components walking it at 1k, 5k and 10k,
// timed as whole engine frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/nav/town_objects.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/navmesh_cache_dir.h"

namespace st::nav::bench {
namespace {

namespace fs = std::filesystem;

fs::path CacheDir() {
    static const fs::path dir = fs::temp_directory_path() / "st_nav_scene_bench_cache";
    return dir;
}

std::unique_ptr<Scene> TownScene() {
    auto scene = std::make_unique<Scene>("BenchTown");
    AddTownObjects(*scene);
    return scene;
}

// Activation of the town scene; range(0) 0: empty cache (a bake), 1: the cache filled.
void BM_ActivateTown(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    Engine engine(EngineConfig{.deterministic = true});
    NavSystem& nav = engine.System<NavSystem>();
    nav.SetCacheDirectory(CacheDir());
    fs::remove_all(CacheDir());
    if (warm) engine.SetScene(TownScene());
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) fs::remove_all(CacheDir());
        auto scene = TownScene();
        state.ResumeTiming();
        engine.SetScene(std::move(scene));
    }
    const NavBuildReport& r = nav.lastBuild();
    if (!r.has_mesh) state.SkipWithError(r.error.c_str());
    if (r.source != (warm ? CacheSource::Loaded : CacheSource::Baked)) state.SkipWithError("unexpected cache use");
    state.counters["boxes"] = double(r.geometry_count);
    state.counters["tiles"] = r.tiles;
    state.counters["polygons"] = double(r.polygons);
    state.counters["bake_threads"] = NavBakeThreads();
}
BENCHMARK(BM_ActivateTown)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// `count` NavAgents under way across the town; an agent within a unit of its destination gets a
// new one between frames (untimed), as persons do.
// range(1) > 0: full detail only within that radius (the rest walk coarse) of, for range(2) 0,
// the plaza (where one destination in ten lies: the crowded worst case) or, for 1, a street
// crossing away from it (an ordinary view of the town).
void BM_AgentFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float detail_radius = static_cast<float>(state.range(1));
    Engine engine(EngineConfig{.deterministic = true, .fixed_frame_dt = 1.0f / 60.0f});
    NavSystem& nav = engine.System<NavSystem>();
    nav.SetCacheDirectory(CacheDir());
    const glm::vec3 focus = state.range(2) == 0
                                ? glm::vec3{float(kPlazaX0 + kPlazaX1) * 0.5f * kBlock, 0.0f,
                                            float(kPlazaZ0 + kPlazaZ1) * 0.5f * kBlock}
                                : glm::vec3{4 * kBlock, 0.0f, 4 * kBlock};
    engine.detailArea() = {focus, detail_radius};
    auto scene = TownScene();
    TownPoints points(7);
    std::vector<NavAgent*> agents;
    std::vector<glm::vec3> targets;
    for (int i = 0; i < count; ++i) {
        GameObject& o = scene->CreateObject("Walker" + std::to_string(i));
        o.transform().SetLocalPosition(points.Next());
        agents.push_back(&o.AddComponent<NavAgent>());
        agents.back()->radius = 0.3f;
        agents.back()->height = 1.8f;
    }
    engine.SetScene(std::move(scene));
    for (NavAgent* a : agents) {
        targets.push_back(points.Next());
        a->SetDestination(targets.back());
    }
    nav.crowd()->SetPathIterationsPerUpdate(1 << 30);  // every first path at once, untimed
    engine.Tick();
    nav.crowd()->SetPathIterationsPerUpdate(NavCrowdSettings{}.path_iterations_per_update);
    const auto retarget = [&] {
        int arrivals = 0;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const glm::vec3 d = agents[i]->transform().position() - targets[i];
            if (d.x * d.x + d.z * d.z < 1.0f) {
                targets[i] = points.Next();
                agents[i]->SetDestination(targets[i]);
                ++arrivals;
            }
        }
        return arrivals;
    };
    for (int i = 0; i < 120; ++i) {
        engine.Tick();
        retarget();
    }
    int arrivals = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Tick();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        arrivals += retarget();
    }
    double speed = 0;
    for (NavAgent* a : agents) speed += glm::length(a->velocity());
    int in_detail = 0;
    for (NavAgent* a : agents) {
        const glm::vec3 d = a->transform().position() - focus;
        in_detail += detail_radius <= 0 || d.x * d.x + d.z * d.z <= detail_radius * detail_radius;
    }
    state.counters["agents"] = nav.crowd()->size();
    state.counters["in_detail"] = in_detail;
    state.counters["arrivals"] = arrivals;
    state.counters["mean_speed"] = speed / double(count);
}
BENCHMARK(BM_AgentFrame)
    ->Args({1000, 0, 0})->Args({5000, 0, 0})->Args({10000, 0, 0})
    ->Args({10000, 1, 0})->Args({10000, 50, 0})->Args({10000, 50, 1})->Args({10000, 100, 1})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace st::nav::bench
