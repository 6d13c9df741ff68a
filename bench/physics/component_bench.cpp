// The same town as trigger_bench.cpp through the components: N moving sphere sensor components
// (SphereCollider triggers, radius 1.5 m, below one "Persons" object, each with a behaviour that
// counts its trigger callbacks) and one player trigger among 2,000 static BoxColliders. Each
// iteration moves every sensor's transform (as the persons' behaviours do) and runs one
// PhysicsSystem::OnFixedStep: transform sync, the world's step and delivery of every event to
// the behaviours. BM_ComponentRaycast: one Physics::Raycast in that town right after one sensor
// moved.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "engine/physics/physics_system.h"

namespace st {
namespace {

constexpr float kHalfTown = 200.0f;
constexpr int kBoxes = 2000;
constexpr float kSensorRadius = 1.5f;
constexpr float kWalkSpeed = 1.5f;
constexpr float kDt = 0.02f;
// With layers, as the game sets them: sensors meet only the player's layer.
constexpr int kSensorLayer = 8;
constexpr int kPlayerLayer = 9;

class CallCounter : public Behaviour {
    ST_COMPONENT(CallCounter)
public:
    explicit CallCounter(std::uint64_t& calls) : calls_(&calls) {}
    void OnTriggerEnter(Collider&) override { ++*calls_; }
    void OnTriggerStay(Collider&) override { ++*calls_; }
    void OnTriggerExit(Collider&) override { ++*calls_; }

private:
    std::uint64_t* calls_;
};

struct Walker {
    Transform* transform;
    Vec3 position;
    Vec3 velocity;
};

class ComponentTown {
public:
    explicit ComponentTown(int sensors, bool layered = false) : rng_(12345) {
        std::uniform_real_distribution<float> where(-kHalfTown, kHalfTown);
        std::uniform_real_distribution<float> size(0.5f, 6.0f);
        Scene& scene = engine_.scene();
        GameObject& town = scene.CreateObject("Town");
        for (int i = 0; i < kBoxes; ++i) {
            const Vec3 half(size(rng_), size(rng_) * 0.5f, size(rng_));
            GameObject& o = scene.CreateObject("Box", &town);
            o.transform().SetPosition({where(rng_), half.y, where(rng_)});
            auto box = std::make_unique<BoxCollider>();
            box->size = half * 2.0f;
            box->isStatic = true;
            o.AddComponent(std::move(box));
        }
        GameObject& persons = scene.CreateObject("Persons");
        for (int i = 0; i < sensors; ++i) {
            auto sphere = std::make_unique<SphereCollider>();
            sphere->radius = kSensorRadius;
            sphere->isTrigger = true;
            if (layered) {
                sphere->layer = kSensorLayer;
                sphere->layerMask = 1 << kPlayerLayer;
            }
            walkers_.push_back(AddWalker(scene.CreateObject("Sensor", &persons), std::move(sphere)));
        }
        auto capsule = std::make_unique<CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->isTrigger = true;
        if (layered) capsule->layer = kPlayerLayer;
        walkers_.push_back(AddWalker(scene.CreateObject("Player"), std::move(capsule)));
    }

    void StepOnce() {
        for (Walker& w : walkers_) {
            w.position += w.velocity * kDt;
            if (std::abs(w.position.x) > kHalfTown) w.velocity.x = -w.velocity.x;
            if (std::abs(w.position.z) > kHalfTown) w.velocity.z = -w.velocity.z;
            w.transform->SetPosition(w.position);
        }
        physics_.OnFixedStep(kDt);
    }

    // One downward ray after one sensor moved: the query pays for noticing moved transforms.
    bool RayOnce() {
        Walker& w = walkers_[ray_index_++ % walkers_.size()];
        w.position.x += 0.01f;
        w.transform->SetPosition(w.position);
        return Physics::Raycast(w.position + Vec3(0, 10, 0), {0, -1, 0}, 20).has_value();
    }

    std::uint64_t calls() const { return calls_; }

private:
    Walker AddWalker(GameObject& o, std::unique_ptr<Collider> collider) {
        std::uniform_real_distribution<float> where(-kHalfTown, kHalfTown);
        std::uniform_real_distribution<float> heading(0.0f, 6.2831853f);
        const Vec3 start(where(rng_), 1.0f, where(rng_));
        o.transform().SetPosition(start);
        o.AddComponent(std::move(collider));
        o.AddComponent<CallCounter>(calls_);
        const float h = heading(rng_);
        return Walker{&o.transform(), start, Vec3(std::cos(h), 0.0f, std::sin(h)) * kWalkSpeed};
    }

    Engine engine_;
    PhysicsSystem& physics_ = engine_.System<PhysicsSystem>();
    std::mt19937 rng_;
    std::vector<Walker> walkers_;
    std::uint64_t calls_ = 0;
    std::size_t ray_index_ = 0;
};

void BM_ComponentTownStep(benchmark::State& state) {
    ComponentTown town(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (int i = 0; i < 50; ++i) town.StepOnce();  // settle the first enters and the tree
    const std::uint64_t before = town.calls();
    for (auto _ : state) town.StepOnce();
    state.counters["callbacks_per_step"] =
        benchmark::Counter(static_cast<double>(town.calls() - before), benchmark::Counter::kAvgIterations);
}

void BM_ComponentRaycast(benchmark::State& state) {
    ComponentTown town(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (int i = 0; i < 50; ++i) town.StepOnce();
    std::size_t hits = 0;
    for (auto _ : state) hits += town.RayOnce() ? 1 : 0;
    benchmark::DoNotOptimize(hits);
}

// Second argument: 1 puts the sensors on a layer that meets only the player's.
BENCHMARK(BM_ComponentRaycast)->Args({0, 0})->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_ComponentTownStep)
    ->ArgsProduct({{1000, 5000, 20000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace st
