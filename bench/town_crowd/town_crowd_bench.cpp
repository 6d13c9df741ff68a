// The town at scale: N persons, each a real Person with its NavAgent, animator, head widgets
// and sensor, walking navmesh routes between random street points in a 400 x 550 town of
// 20 x 20 buildings on a 40-unit grid, with one player walking through them. Whole engine
// frames (person steps, navigation, physics with trigger delivery, animation, the UI of the
// head widgets without drawing). Arguments: persons, and 1 for the crowd's detail area around
// the player (0: every agent in full detail).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_detail_area.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/collider.h"
#include "engine/ui/widgets.h"
#include "game/persons/person.h"
#include "game/persons/person_sensor.h"
#include "game/persons/place_info.h"
#include "game/player/player_move_controller.h"

namespace st::game {
namespace {

constexpr float kWidth = 400.0f, kDepth = 550.0f;
constexpr float kGrid = 40.0f, kBuilding = 20.0f;
constexpr int kWaypoints = 4;
constexpr int kSensorLayer = 8, kPlayerLayer = 9;
constexpr float kDetailRadius = 40.0f;

// A random point on a street: on the middle line of one of the streets between the building
// rows and columns (the buildings stand 20 units wide on the 40-unit grid, from 30 + 40 k to
// 50 + 40 k, so the streets' middles are at 20 + 40 k).
Vec3 StreetPoint(std::mt19937& rng) {
    std::uniform_real_distribution<float> along_x(2.0f, kWidth - 2.0f), along_z(2.0f, kDepth - 2.0f);
    std::uniform_int_distribution<int> line_x(0, int((kWidth - kGrid / 2) / kGrid)),
        line_z(0, int((kDepth - kGrid / 2) / kGrid));
    if (rng() & 1) return {float(line_x(rng)) * kGrid + kGrid / 2, 0, along_z(rng)};
    return {along_x(rng), 0, float(line_z(rng)) * kGrid + kGrid / 2};
}

void AddBox(Scene& s, const std::string& name, Vec3 lo, Vec3 hi, nav::NavArea area, bool solid) {
    GameObject& o = s.CreateObject(name);
    o.transform().SetLocalPosition((lo + hi) * 0.5f);
    NavGeometry& g = o.AddComponent<NavGeometry>();
    g.size = hi - lo;
    g.area = area;
    if (solid) {
        BoxCollider& c = o.AddComponent<BoxCollider>();
        c.size = hi - lo;
        c.isStatic = true;
    }
}

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * std::size_t(::sysconf(_SC_PAGESIZE));
}

struct Town {
    Town(int persons, bool detail_area) {
        Log::SetStderr(false);
        EngineConfig config;
        config.deterministic = true;
        engine = std::make_unique<Engine>(config);
        cache = std::filesystem::temp_directory_path() / ("town-crowd-bench-" + std::to_string(::getpid()));
        engine->System<NavSystem>().SetCacheDirectory(cache);
        Scene& s = engine->scene();
        const std::size_t before = ResidentBytes();

        AddBox(s, "Ground", {0, -0.5f, 0}, {kWidth, 0, kDepth}, nav::NavArea::Walkable, true);
        int n = 0;
        for (float x = kGrid - kBuilding / 2; x + kBuilding < kWidth; x += kGrid)
            for (float z = kGrid - kBuilding / 2; z + kBuilding < kDepth; z += kGrid)
                AddBox(s, "Building" + std::to_string(n++), {x, 0, z}, {x + kBuilding, 12, z + kBuilding},
                       nav::NavArea::Obstacle, true);
        s.CreateObject("NavSettings").AddComponent<NavMeshSettings>();
        s.CreateObject("PlaceInfo").AddComponent<PlaceInfo>();

        GameObject& player = s.CreateObject("Player", &s.CreateObject("PlayerGroup"));
        player.SetTag("Player");
        // The persons find the player through its controller; the controller's own steps need
        // the game's HUD, camera and characters, which this fixture leaves out (they would fail
        // in every frame), so it stays off.
        player.AddComponent<PlayerMoveController>().SetEnabled(false);
        CapsuleCollider& body = player.AddComponent<CapsuleCollider>();
        body.isTrigger = true;
        body.center = {0, 1, 0};
        body.layer = kPlayerLayer;
        if (detail_area) player.AddComponent<NavDetailArea>().radius = kDetailRadius;
        player_ = &player.transform();

        std::mt19937 rng(20261225);
        for (int i = 0; i < persons; ++i) {
            GameObject& o = s.CreateObject("Person" + std::to_string(i));
            o.transform().SetLocalPosition(StreetPoint(rng));
            Person& p = o.AddComponent<Person>();
            p.iNo = i;
            p.personMode = PersonMode::Loop;
            for (int w = 0; w < kWaypoints; ++w) p.positionList.Add(StreetPoint(rng));
            o.AddComponent<NavAgent>().speed = 2.0f;
            s.CreateObject("Body", &o).AddComponent<Animator>();
            GameObject& sensor = s.CreateObject("Sensor", &o);
            SphereCollider& sphere = sensor.AddComponent<SphereCollider>();
            sphere.isTrigger = true;
            sphere.radius = 1.5f;
            sphere.layer = kSensorLayer;
            sphere.layerMask = 1 << kPlayerLayer;
            sensor.AddComponent<PersonSensor>();
            GameObject& canvas = s.CreateObject("Canvas", &o);
            canvas.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
            s.CreateObject("Name", &canvas).AddComponent<Text>();
            GameObject& bubble = s.CreateObject("Bubble", &canvas);
            bubble.AddComponent<Image>();
            s.CreateObject("Message", &bubble).AddComponent<Text>();
            s.CreateObject("HP", &canvas).AddComponent<Slider>();
            this->persons.push_back(&p);
        }
        // Bake and start-ups, then the first paths of everyone with an unbounded planner
        // budget (at the game's budget the first paths of 10,000 take hundreds of frames, and
        // a crowd still waiting for them stands), then a few frames at the game's budget.
        for (int i = 0; i < 2; ++i) Frame();
        nav::NavCrowd* crowd = engine->System<NavSystem>().crowd();
        if (crowd) crowd->SetPathIterationsPerUpdate(1 << 30);
        for (int i = 0; i < 600 && (i < 4 || (crowd && crowd->pending_plans() > 0)); ++i) Frame();
        if (crowd) crowd->SetPathIterationsPerUpdate(nav::NavCrowdSettings{}.path_iterations_per_update);
        for (int i = 0; i < 60; ++i) Frame();
        bytes_per_person = persons > 0 ? double(ResidentBytes() - before) / persons : 0.0;
    }
    ~Town() {
        engine.reset();
        std::filesystem::remove_all(cache);
    }

    // The player walks up and down the middle street, through the crowd there.
    void Frame() {
        t_ += 1.0f / 60.0f;
        const float z = 40.0f + std::fmod(t_ * 3.0f, kDepth - 80.0f);
        player_->SetPosition({kGrid * 5 + kGrid / 2, 0, z});  // the middle of a street
        engine->Tick();
    }

    std::unique_ptr<Engine> engine;
    std::filesystem::path cache;
    std::vector<Person*> persons;
    double bytes_per_person = 0;

private:
    Transform* player_ = nullptr;
    float t_ = 0;
};

void BM_TownCrowdFrame(benchmark::State& state) {
    Town town(int(state.range(0)), state.range(1) != 0);
    std::vector<Vec3> start;
    for (const Person* p : town.persons) start.push_back(p->transform().position());
    for (auto _ : state) town.Frame();
    state.counters["bytes_per_person"] = town.bytes_per_person;
    // How far the persons walked on average during the measured frames, as a check that the
    // crowd really moves.
    double walked = 0;
    for (std::size_t i = 0; i < start.size(); ++i) walked += glm::distance(start[i], town.persons[i]->transform().position());
    state.counters["mean_walked"] = start.empty() ? 0.0 : walked / double(start.size());
    // TOWN_CROWD_POSITIONS=<file> writes every person's final position there, exactly (hex
    // floats), so that two builds can be checked for moving the crowd identically.
    if (const char* path = std::getenv("TOWN_CROWD_POSITIONS")) {
        if (std::FILE* f = std::fopen(path, "w")) {
            for (const Person* p : town.persons) {
                const Vec3 at = p->transform().position();
                std::fprintf(f, "%a %a %a\n", double(at.x), double(at.y), double(at.z));
            }
            std::fclose(f);
        }
    }
    // Persons whose path is still being planned at the end (they stand meanwhile).
    if (nav::NavCrowd* crowd = town.engine->System<NavSystem>().crowd()) {
        state.counters["waiting_for_paths"] = double(crowd->pending_plans());
        // Persons on the navmesh (one started off it stands for good).
        state.counters["in_crowd"] = double(crowd->size());
    }
}

BENCHMARK(BM_TownCrowdFrame)
    ->ArgsProduct({{1000, 5000, 10000, 20000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
}  // namespace st::game
