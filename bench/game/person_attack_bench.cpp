// 1,000 persons in mode Attack against one player, each with its sensor volume, on a square
// grid around the player: those next to it strike and guard, the others follow. Their agents'
// speed is 0 so the crowd keeps its layout from frame to frame (every step still runs: the
// chase hands the agent its destination each frame). Figures are per person per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "engine/ui/widgets.h"
#include "game/persons/person.h"
#include "game/persons/person_sensor.h"
#include "game/persons/place_info.h"
#include "game/player/player_move_controller.h"

namespace st::game {
namespace {

constexpr int kPersons = 1000;

struct Fight {
    explicit Fight(float spacing) {
        Log::SetStderr(false);
        EngineConfig config;
        config.deterministic = true;
        config.fixed_frame_dt = 0.02f;  // one physics step per frame
        engine = std::make_unique<Engine>(config);
        engine->SetOperationInvoker(&Registry::InvokeByName);
        Scene& s = engine->scene();
        s.CreateObject("PlaceInfo").AddComponent<PlaceInfo>();
        GameObject& player_object = s.CreateObject("Player", &s.CreateObject("PlayerGroup"));
        player_object.SetTag("Player");
        player = &player_object.AddComponent<PlayerMoveController>();
        player->SetEnabled(false);
        body = &player_object.AddComponent<CapsuleCollider>();
        body->radius = 0.35f;
        body->height = 1.7f;
        body->center = Vec3(0, 0.85f, 0);
        for (int i = 0; i < kPersons; ++i) {
            GameObject& o = s.CreateObject("Teacher" + std::to_string(i));
            // A 32 x 32 grid with the player between its four middle persons, set before the
            // volumes join the physics world.
            o.transform().SetPosition(Vec3((float(i % 32) - 15.5f) * spacing, 0, (float(i / 32) - 15.5f) * spacing));
            Person& p = o.AddComponent<Person>();
            p.iNo = i;
            p.personType = i % 2 == 0 ? PersonType::Teacher : PersonType::Student;
            o.AddComponent<NavAgent>();
            s.CreateObject("Body", &o).AddComponent<Animator>();
            GameObject& sensor_object = s.CreateObject("PersonSensor", &o);
            sensor_object.SetTag("PersonSensor");
            BoxCollider& volume = sensor_object.AddComponent<BoxCollider>();
            volume.isTrigger = true;
            volume.size = Vec3(2.22f, 0.5f, 2.22f);
            volume.center = Vec3(0, 1.3f, 0);
            sensors.push_back(&sensor_object.AddComponent<PersonSensor>());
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
        for (Person* p : persons) {
            p->agent->speed = 0;
            p->StartAttack();
        }
    }

    std::unique_ptr<Engine> engine;
    PlayerMoveController* player = nullptr;
    CapsuleCollider* body = nullptr;
    std::vector<Person*> persons;
    std::vector<PersonSensor*> sensors;
};

// Spacing 3: the sensors do not overlap; 1.5: each overlaps its eight neighbours, as seated
// pupils' do in a classroom.
Fight& TheFight(int spacing_tenths) {
    static Fight apart(3.0f);
    static Fight crowded(1.5f);
    return spacing_tenths == 30 ? apart : crowded;
}

void SetPerPersonCounter(benchmark::State& state) {
    state.counters["per_person"] =
        benchmark::Counter(double(kPersons), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The persons' own work, called directly: one sensor contact with the kicking player (both
// gates, the hit, the turn on the player) and the person's step (recovery, the Attack mode).
void BM_AttackSensorAndStep(benchmark::State& state) {
    Fight& fight = TheFight(30);
    fight.player->playerState = PlayerState::Kick;
    for (auto _ : state) {
        for (int i = 0; i < kPersons; ++i) {
            fight.sensors[i]->OnTriggerStay(*fight.body);
            fight.persons[i]->Update();
        }
        benchmark::ClobberMemory();
    }
    fight.player->playerState = PlayerState::Idle;
    SetPerPersonCounter(state);
}
BENCHMARK(BM_AttackSensorAndStep)->Unit(benchmark::kMicrosecond);

// Whole engine frames of the fight (one physics step each): the trigger contacts, the persons'
// and sensors' steps, the agents and the animators.
void BM_AttackFrame(benchmark::State& state) {
    Fight& fight = TheFight(int(state.range(0)));
    for (auto _ : state) fight.engine->Tick();
    SetPerPersonCounter(state);
}
BENCHMARK(BM_AttackFrame)->ArgName("spacing_tenths")->Arg(30)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace st::game
