// The per-frame step of persons on their trips: 10,000 persons, each walking home or running to
// school, with agents, animation controllers and head widgets. Figures are per person per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/ui/widgets.h"
#include "game/persons/person.h"
#include "game/persons/place_info.h"
#include "game/player/player_move_controller.h"

namespace st::game {
namespace {

constexpr int kPersons = 10000;

// Persons at the top level of the scene, or below one group object as scene files arrange them
// (world positions then go through the parent's transform).
struct Town {
    explicit Town(bool grouped) {
        Log::SetStderr(false);
        EngineConfig config;
        config.deterministic = true;
        engine = std::make_unique<Engine>(config);
        Scene& s = engine->scene();
        s.CreateObject("PlaceInfo").AddComponent<PlaceInfo>();
        s.CreateObject("Player", &s.CreateObject("PlayerGroup")).AddComponent<PlayerMoveController>();
        GameObject* group = grouped ? &s.CreateObject("Students") : nullptr;
        for (int i = 0; i < kPersons; ++i) {
            GameObject& o = s.CreateObject("Student" + std::to_string(i), group);
            Person& p = o.AddComponent<Person>();
            p.iNo = i;
            p.iPositionNo = 11 + i % 20;
            p.defaultState = PersonState::Sit;
            o.AddComponent<NavAgent>();
            s.CreateObject("Body", &o).AddComponent<Animator>();
            GameObject& canvas = s.CreateObject("Canvas", &o);
            canvas.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
            s.CreateObject("Name", &canvas).AddComponent<Text>();
            GameObject& bubble = s.CreateObject("Bubble", &canvas);
            bubble.AddComponent<Image>();
            s.CreateObject("Message", &bubble).AddComponent<Text>();
            s.CreateObject("HP", &canvas).AddComponent<Slider>();
            persons.push_back(&p);
        }
        engine->Tick();
        // Half walk home, half run to school, all far from their destination.
        for (std::size_t i = 0; i < persons.size(); ++i) {
            Person& p = *persons[i];
            p.transform().SetPosition(Vec3(-200.0f + float(i % 100), 0, -200.0f + float(i / 100)));
            if (i % 2 == 0) {
                p.GoHome();
            } else {
                p.personMode = PersonMode::WaitingToAppear;
                p.GoSchool();
            }
        }
    }
    std::unique_ptr<Engine> engine;
    std::vector<Person*> persons;
};

Town& TheTown(bool grouped) {
    static Town top_level(false);
    static Town in_group(true);
    return grouped ? in_group : top_level;
}

void SetPerPersonCounter(benchmark::State& state) {
    state.counters["per_person"] =
        benchmark::Counter(double(kPersons), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Only the persons' own step (bubble timer, mode dispatch, arrival test), called directly.
void BM_PersonStep(benchmark::State& state) {
    Town& town = TheTown(state.range(0) != 0);
    for (auto _ : state) {
        for (Person* p : town.persons) p->Update();
        benchmark::ClobberMemory();
    }
    SetPerPersonCounter(state);
}
BENCHMARK(BM_PersonStep)->ArgName("grouped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole engine frame with those persons: their steps plus the agents' and animators' steps.
void BM_FrameWithPersons(benchmark::State& state) {
    Town& town = TheTown(state.range(0) != 0);
    for (auto _ : state) town.engine->Tick();
    SetPerPersonCounter(state);
}
BENCHMARK(BM_FrameWithPersons)->ArgName("grouped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace st::game
