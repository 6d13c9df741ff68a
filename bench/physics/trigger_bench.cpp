// Cost of one physics step in a town: N moving sphere sensors (persons' triggers, kinematic) and
// one moving player trigger among 2,000 static boxes (buildings, walls, furniture: half sizes
// 0.5 to 6 m) spread over 400 m x 400 m. Each iteration
// moves every sensor by hand (as the persons' behaviours do), steps the world and reads the
// trigger events. Sensors walk at 1.5 m/s and turn back at the border.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/physics/physics_world.h"

namespace st::physics {
namespace {

// Each Town owns one physics world filled with static boxes and walkers; a step moves the walkers,
// advances the world and returns that step's trigger event count, which Run averages over the
// timed iterations. The benchmarks differ in how they build the Town: a fixed area, an area and
// box count that grow with the sensors, or an extra dynamic body. Boxes and walkers draw from one
// generator with a fixed seed, so changing the number or order of draws changes the whole layout
// after that point.
constexpr float kHalfTown = 200.0f;
constexpr int kBoxes = 2000;
// The sensor count at which the scaled town equals the fixed one: scale 1, 2,000 boxes, half size
// 200.
constexpr int kReferenceSensors = 5000;
constexpr float kSensorRadius = 1.5f;
constexpr float kWalkSpeed = 1.5f;
constexpr float kDt = 0.02f;

struct Walker {
    ColliderId id;
    glm::vec3 position;
    glm::vec3 velocity;
};

class Town {
public:
    Town(int sensors, int boxes, float half_town, bool with_body) : half_town_(half_town), rng_(12345) {
        std::uniform_real_distribution<float> where(-half_town_, half_town_);
        std::uniform_real_distribution<float> size(0.5f, 6.0f);
        for (int i = 0; i < boxes; ++i) {
            ColliderDesc box;
            // The height is halved once more, and centring the box at half.y stands it on y = 0.
            const glm::vec3 half(size(rng_), size(rng_) * 0.5f, size(rng_));
            box.shape = ShapeDesc::MakeBox(half);
            box.position = {where(rng_), half.y, where(rng_)};
            world_.AddCollider(box);
        }
        for (int i = 0; i < sensors; ++i) walkers_.push_back(AddWalker(ShapeDesc::MakeSphere(kSensorRadius)));
        walkers_.push_back(AddWalker(ShapeDesc::MakeCapsule(0.5f, 2.0f, {0, 1, 0})));  // the player
        // The body starts at y = 50, above the box tops (at most 6 m), and without gravity it does
        // not fall onto them.
        if (with_body) {
            ColliderDesc body;
            body.shape = ShapeDesc::MakeCapsule(0.5f, 2.0f, {0, 1, 0});
            body.kind = BodyKind::Dynamic;
            body.position = {0, 50, 0};
            const ColliderId id = world_.AddCollider(body);
            world_.SetGravityEnabled(id, false);
            world_.SetVelocity(id, {1, 0, 0});
        }
    }

    std::size_t StepOnce() {
        for (Walker& w : walkers_) {
            w.position += w.velocity * kDt;
            // The position is not clamped: a walker can pass the border by up to 1.5 * 0.02 = 0.03
            // m before the flipped velocity carries it back.
            if (std::abs(w.position.x) > half_town_) w.velocity.x = -w.velocity.x;
            if (std::abs(w.position.z) > half_town_) w.velocity.z = -w.velocity.z;
            world_.SetPose(w.id, w.position, glm::quat(1, 0, 0, 0));
        }
        world_.Step(kDt);
        return world_.TriggerEvents().size();
    }

private:
    Walker AddWalker(const ShapeDesc& shape) {
        std::uniform_real_distribution<float> where(-half_town_, half_town_);
        std::uniform_real_distribution<float> heading(0.0f, 6.2831853f);
        ColliderDesc desc;
        desc.shape = shape;
        desc.kind = BodyKind::Kinematic;
        desc.is_trigger = true;
        desc.position = {where(rng_), 1.0f, where(rng_)};
        // The index this walker is about to take in walkers_, since the caller appends it only
        // after this returns.
        desc.user = walkers_.size();
        const float h = heading(rng_);
        return Walker{world_.AddCollider(desc), desc.position,
                      glm::vec3(std::cos(h), 0.0f, std::sin(h)) * kWalkSpeed};
    }

    float half_town_;
    std::mt19937 rng_;
    PhysicsWorld world_;
    std::vector<Walker> walkers_;
};

void Run(benchmark::State& state, Town& town) {
    for (int i = 0; i < 50; ++i) town.StepOnce();  // settle the first enters and the tree
    std::size_t events = 0;
    for (auto _ : state) {
        events += town.StepOnce();
    }
    state.counters["events_per_step"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}

void BM_TownStep(benchmark::State& state) {
    Town town(static_cast<int>(state.range(0)), kBoxes, kHalfTown, false);
    Run(state, town);
}

// Area grows with the square of the side, hence the root: 20,000 sensors give scale 4, so 8,000
// boxes and a half size of 400.
void BM_TownStepSameDensity(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / kReferenceSensors;
    Town town(static_cast<int>(state.range(0)), static_cast<int>(kBoxes * scale),
              kHalfTown * static_cast<float>(std::sqrt(scale)), false);
    Run(state, town);
}

// The body draws no random numbers, so the layout matches BM_TownStep at 5,000 sensors and the two
// can be compared directly.
void BM_TownStepWithBody(benchmark::State& state) {
    Town town(static_cast<int>(state.range(0)), kBoxes, kHalfTown, true);
    Run(state, town);
}

BENCHMARK(BM_TownStep)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TownStepSameDensity)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TownStepWithBody)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace st::physics
