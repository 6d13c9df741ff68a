// Navigation on a town-sized mesh: the bake, path planning, and the crowd update with 1k, 5k and
// 10k agents walking to random destinations (a new one on arrival, as persons do).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "bench/nav/town_scene.h"
#include "engine/nav/bake.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/navmesh.h"

namespace st::nav::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

BakeSettings TownSettings() {
    BakeSettings s;  // the defaults: human agents, 0.2 cells, 64-cell tiles
    return s;
}

const BakeInput& Town() {
    static const BakeInput town = MakeTown();
    return town;
}

const NavMesh& TownMesh() {
    static const std::unique_ptr<NavMesh> mesh = [] {
        const BakeResult baked = Bake(Town(), TownSettings(), 4);
        if (!baked.ok()) {
            std::fprintf(stderr, "town bake failed: %s\n", baked.error.c_str());
            std::abort();
        }
        std::string error;
        auto m = NavMesh::Create(baked.mesh, &error);
        if (!m) {
            std::fprintf(stderr, "town mesh: %s\n", error.c_str());
            std::abort();
        }
        std::fprintf(stderr, "town navmesh: %d tiles, %zu polygons\n", m->tile_count(), m->polygon_count());
        return m;
    }();
    return *mesh;
}

void BM_BakeTown(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    std::size_t polygons = 0;
    for (auto _ : state) {
        const BakeResult baked = Bake(Town(), TownSettings(), threads);
        if (!baked.ok()) state.SkipWithError(baked.error.c_str());
        polygons = baked.mesh.PolygonCount();
    }
    state.counters["triangles"] = double(Town().indices.size() / 3);
    state.counters["polygons"] = double(polygons);
}
BENCHMARK(BM_BakeTown)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// A crowd of `count` agents, each with a planned path, already under way.
struct Walkers {
    std::unique_ptr<NavCrowd> crowd;
    std::vector<AgentId> ids;
    std::vector<glm::vec3> targets;
    TownPoints points{7};
    double plan_ms = 0.0;
    int arrivals = 0;

    Walkers(int count, const AgentParams& params) {
        std::string error;
        crowd = NavCrowd::Create(TownMesh(), NavCrowdSettings{}, &error);
        crowd->Reserve(count);
        while (static_cast<int>(ids.size()) < count) {
            const AgentId id = crowd->Add(points.Next(), params);
            if (!id.valid()) continue;
            ids.push_back(id);
            targets.push_back(points.Next());
            crowd->SetDestination(id, targets.back());
        }
        // Plan every first path at once, timed, then walk a few seconds so the crowd spreads out.
        crowd->SetPathIterationsPerUpdate(1 << 30);
        const auto t0 = std::chrono::steady_clock::now();
        crowd->Update(kFrame);
        plan_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        crowd->SetPathIterationsPerUpdate(NavCrowdSettings{}.path_iterations_per_update);
        for (int i = 0; i < 120; ++i) {
            crowd->Update(kFrame);
            Retarget();
        }
        arrivals = 0;
    }

    // What persons do after the crowd update: an agent within one unit of its destination has
    // arrived and gets a new one.
    void Retarget() {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const glm::vec3 d = *crowd->Position(ids[i]) - targets[i];
            if (glm::dot(d, d) < 1.0f) {
                targets[i] = points.Next();
                crowd->SetDestination(ids[i], targets[i]);
                ++arrivals;
            }
        }
    }

    double MeanSpeed() const {
        double sum = 0.0;
        for (AgentId id : ids) sum += glm::length(*crowd->Velocity(id));
        return sum / double(ids.size());
    }
};

// Times the crowd update alone; the arrival checks run untimed between frames.
void RunCrowd(benchmark::State& state, const AgentParams& params) {
    const int count = static_cast<int>(state.range(0));
    Walkers walkers(count, params);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        walkers.crowd->Update(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        walkers.Retarget();
    }
    state.counters["agents"] = count;
    state.counters["first_plans_ms"] = walkers.plan_ms;
    state.counters["plan_us_per_path"] = walkers.plan_ms * 1000.0 / count;
    state.counters["arrivals"] = walkers.arrivals;
    state.counters["mean_speed"] = walkers.MeanSpeed();
    state.counters["queued_plans"] = double(walkers.crowd->pending_plans());
}

void BM_CrowdUpdate(benchmark::State& state) { RunCrowd(state, AgentParams{}); }
BENCHMARK(BM_CrowdUpdate)->Arg(250)->Arg(1000)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// The planner at its default budget: 1,000 agents all given a new town-wide destination in one
// frame (as when every person is sent somewhere at once), timed until every path is planned.
void BM_PlanBurst(benchmark::State& state) {
    Walkers walkers(1000, AgentParams{});
    int updates = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < walkers.ids.size(); ++i) {
            walkers.targets[i] = walkers.points.Next();
            walkers.crowd->SetDestination(walkers.ids[i], walkers.targets[i]);
        }
        updates = 0;
        while (walkers.crowd->pending_plans() > 0) {
            walkers.crowd->Update(kFrame);
            ++updates;
        }
    }
    state.counters["updates_to_plan_all"] = updates;
    state.counters["paths_per_update"] = 1000.0 / std::max(updates, 1);
}
BENCHMARK(BM_PlanBurst)->Unit(benchmark::kMillisecond)->Iterations(3);

// Where the time goes at 10k: the same crowd with cheaper avoidance, and with none.
void BM_CrowdUpdateLowAvoidance(benchmark::State& state) {
    AgentParams params;
    params.avoidance_quality = AvoidanceQuality::Low;
    RunCrowd(state, params);
}
BENCHMARK(BM_CrowdUpdateLowAvoidance)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_CrowdUpdateNoAvoidance(benchmark::State& state) {
    AgentParams params;
    params.avoidance = false;
    RunCrowd(state, params);
}
BENCHMARK(BM_CrowdUpdateNoAvoidance)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace st::nav::bench
