// Per-frame cost of the player's frame update (labels, frame-rate reading, stick, state
// choice) and of one vehicle's route step, in ns per call.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "game/persons/vehicle.h"
#include "tests/game/player/player_fixture.h"

namespace {

using namespace st;
using namespace st::game;

// A walking player: the stick held at m = 0.25 so the state stays Walk and the labels are
// rewritten every frame, as in play.
void BM_PlayerFrameUpdate(benchmark::State& state) {
    Log::SetStderr(false);
    game::test::PlayerSceneOptions options;
    options.inputType = static_cast<InputType>(state.range(0));
    game::test::PlayerScene scene(options);
    scene.Tick();
    scene.Stick(0.5f, 0.0f);
    scene.Tick();
    PlayerMoveController& player = *scene.pmc;
    for (auto _ : state) {
        player.Update();
        benchmark::DoNotOptimize(player.playerState);
    }
    state.counters["ns_per_update"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(options.inputType == InputType::NewJoystick ? "NewJoystick (moves the body)" : "Normal");
}
BENCHMARK(BM_PlayerFrameUpdate)->Arg(int(InputType::Normal))->Arg(int(InputType::NewJoystick));

// A bus on a closed route of four stops with no waits: every step drives or arrives.
void BM_VehicleRouteStep(benchmark::State& state) {
    Log::SetStderr(false);
    EngineConfig config;
    config.deterministic = true;
    Engine engine(config);
    GameObject& object = engine.scene().CreateObject("Bus");
    Vehicle& bus = object.AddComponent<Vehicle>();
    bus.isAutomaticOperation = true;
    bus.vehicleType = VehicleType::Bus;
    bus.positionList = List<Vec3>{Vec3(0, 0, 0), Vec3(60, 0, 0), Vec3(60, 0, 60), Vec3(0, 0, 60)};
    bus.positionRangeList = List<Vec3>{Vec3(1), Vec3(1), Vec3(1), Vec3(1)};
    bus.stoptimeList = List<float>{0, 0, 0, 0};
    engine.Tick();
    for (auto _ : state) {
        bus.Update();
        benchmark::DoNotOptimize(object.transform().localPosition());
    }
    state.counters["ns_per_step"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VehicleRouteStep);

}  // namespace
