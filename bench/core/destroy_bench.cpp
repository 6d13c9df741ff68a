// The end of a frame that destroys a few objects in a large scene: N persons' worth of objects
// (a top-level object with four children, two behaviours in the frame list) stand still while
// every frame destroys the small object (a parent, a child and a behaviour) the previous frame
// made and makes a new one, as shots, toasts and effects do. The frame should cost the same in a
// scene of 1,000 persons as in one of 10,000, over the same frame without the shots (second
// argument 0: the cost of stepping the persons' behaviours alone).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

class Idle : public st::Behaviour {
    ST_COMPONENT(Idle)
public:
    void Update() override { ++counter; }
    long long counter = 0;
};

st::GameObject& MakeShot(st::Scene& scene) {
    st::GameObject& shot = scene.CreateObject("Shot");
    scene.CreateObject("Trail", &shot).AddComponent<Idle>();
    return shot;
}

void BM_DestroyAndMakeEachFrame(benchmark::State& state) {
    const int persons = int(state.range(0));
    const bool shots = state.range(1) != 0;
    st::EngineConfig config;
    config.deterministic = true;
    config.fixed_delta_time = 1.0f;  // no fixed step in the measured frames
    config.fixed_frame_dt = 1.0f / 60.0f;
    st::Engine engine(config);
    st::Scene& scene = engine.scene();
    for (int i = 0; i < persons; ++i) {
        st::GameObject& person = scene.CreateObject("Person");
        person.AddComponent<Idle>();
        for (const char* part : {"Body", "Sensor", "Canvas", "Name"}) scene.CreateObject(part, &person);
        person.children().front()->AddComponent<Idle>();
    }
    st::GameObject* shot = &MakeShot(scene);
    for (int i = 0; i < 3; ++i) engine.Tick();
    for (auto _ : state) {
        if (shots) {
            engine.Destroy(shot);
            shot = &MakeShot(scene);
        }
        engine.Tick();
    }
    state.counters["objects"] = double(scene.objects().size());
}
BENCHMARK(BM_DestroyAndMakeEachFrame)->ArgsProduct({{1000, 10000}, {1, 0}})->Unit(benchmark::kMicrosecond);

}  // namespace
