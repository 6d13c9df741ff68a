// Parse-and-build time of a scene of 20,000 objects with 3 components each, and the cost of
// one prefab instance.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/scene/rapid_parse.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_file.h"

namespace {

// The three components differ in their field types, so that one loaded object exercises numbers, a
// string, a vector, a flag, an object reference and a list.
class BenchA : public st::Behaviour {
    ST_COMPONENT(BenchA)
public:
    int iNo = 0;
    float fSpeed = 1;
    std::string strName;
};
class BenchB : public st::Behaviour {
    ST_COMPONENT(BenchB)
public:
    st::Vec3 offset{0, 0, 0};
    bool isOn = false;
};
class BenchC : public st::Behaviour {
    ST_COMPONENT(BenchC)
public:
    // The JSON gives this reference as a string: a group's name such as "g7" in the big scene, and
    // the path "./Head" in the prefab.
    st::Ref<st::GameObject> target;
    st::List<int> numbers;
};

// The names given to Field are the keys under "fields" in the JSON below, and the part after the
// dot in an override such as "BenchA.iNo", so a rename must be made in both places.
ST_REGISTER(BenchA) {
    c.Field("iNo", &BenchA::iNo);
    c.Field("fSpeed", &BenchA::fSpeed);
    c.Field("strName", &BenchA::strName);
}
ST_REGISTER(BenchB) {
    c.Field("offset", &BenchB::offset);
    c.Field("isOn", &BenchB::isOn);
}
ST_REGISTER(BenchC) {
    c.Field("target", &BenchC::target);
    c.Field("numbers", &BenchC::numbers);
}

// Builds the scene as compact JSON text with groups root objects of per_group children each, which
// makes groups * (per_group + 1) objects. Child names repeat from group to group, but group names
// are unique, so each target string matches one group.
std::string BigScene(int groups, int per_group) {
    st::Json objects = st::Json::array();
    for (int g = 0; g < groups; ++g) {
        st::Json children = st::Json::array();
        for (int i = 0; i < per_group; ++i) {
            // In nlohmann's brace lists, a list made up only of pairs that start with a string
            // becomes an object, and any other list an array. So {"type", ...} and {"fields", ...}
            // make an object, while {i, 0, g} stays an array.
            children.push_back(
                {{"name", "o" + std::to_string(i)},
                 {"position", {i, 0, g}},
                 {"components",
                  {{{"type", "BenchA"}, {"fields", {{"iNo", i}, {"fSpeed", 2.5}, {"strName", "生徒"}}}},
                   {{"type", "BenchB"}, {"fields", {{"offset", {1, 2, 3}}, {"isOn", true}}}},
                   {{"type", "BenchC"}, {"fields", {{"target", "g" + std::to_string(g)}, {"numbers", {1, 2, 3}}}}}}}});
        }
        objects.push_back({{"name", "g" + std::to_string(g)}, {"children", children}});
    }
    return st::Json{{"format", 1}, {"name", "Big"}, {"objects", objects}}.dump();
}

void BM_LoadScene20k(benchmark::State& state) {
    const std::string text = BigScene(100, 199);  // 100 groups + 19,900 objects = 20,000
    // The scene uses no prefabs, so the loader's prefab directory need not exist.
    st::SceneLoader loader("/nonexistent");
    for (auto _ : state) {
        st::SceneLoadResult r = loader.LoadText(text, "big.json");
        if (!r.ok()) state.SkipWithError(r.ErrorText().c_str());
        benchmark::DoNotOptimize(r.scene.get());
        state.PauseTiming();  // freeing the scene is not part of loading it
        r.scene.reset();
        state.ResumeTiming();
    }
    // Must be kept in step with the BigScene arguments above: 100 * (1 + 199).
    state.counters["objects"] = 20000;
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_LoadScene20k)->Unit(benchmark::kMillisecond);

void BM_PrefabInstance(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "st_bench_prefabs";
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader can read it.
    std::ofstream(dir / "Person.json") << R"({"format":1,"root":{"name":"Person","components":[
        {"type":"BenchA","fields":{"iNo":1}},{"type":"BenchB"},{"type":"BenchC","fields":{"target":"./Head"}}],
        "children":[{"name":"Head","components":[{"type":"BenchB"}]},{"name":"Body","components":[{"type":"BenchA"}]}]}})";
    st::Json objects = st::Json::array();
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i)
        objects.push_back({{"prefab", "Person"}, {"name", "p" + std::to_string(i)}, {"overrides", {{"BenchA.iNo", i}}}});
    const st::Json doc{{"format", 1}, {"objects", objects}};
    st::SceneLoader loader(dir.string());
    // Unlike in BM_LoadScene20k, the result is destroyed inside the timed part, so the time per
    // instance includes freeing it.
    for (auto _ : state) {
        st::SceneLoadResult r = loader.LoadJson(doc, "prefabs.json");
        if (!r.ok()) state.SkipWithError(r.ErrorText().c_str());
        benchmark::DoNotOptimize(r.scene.get());
    }
    // The rate is n * 1e-6 * iterations / seconds, and kInvert turns it into microseconds per
    // instance. With n = 1000 and 5 ms an iteration, 0.001 / 0.005 = 0.2, which inverts to 5.
    state.counters["us_per_instance"] = benchmark::Counter(double(n) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrefabInstance)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// nlohmann's parser alone, on the same text (the loader used it for files before RapidJSON).
void BM_ParseOnly20k(benchmark::State& state) {
    const std::string text = BigScene(100, 199);
    for (auto _ : state) {
        st::Json doc = st::Json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ParseOnly20k)->Unit(benchmark::kMillisecond);

// The parse the loader does now: RapidJSON with the checks that keep it in step with nlohmann.
void BM_ParseRapidOnly20k(benchmark::State& state) {
    const std::string text = BigScene(100, 199);
    for (auto _ : state) {
        // The pool is declared before the document that allocates from it, so it is destroyed
        // after it. A new pool in each iteration keeps the cost of its memory in the measurement.
        rapidjson::MemoryPoolAllocator<> pool(text.size());
        rapidjson::Document doc(&pool);
        if (!st::ParseWithRapidJson(text, doc).ok) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc.IsObject());
    }
}
BENCHMARK(BM_ParseRapidOnly20k)->Unit(benchmark::kMillisecond);
}  // namespace
