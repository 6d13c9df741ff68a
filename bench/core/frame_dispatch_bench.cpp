// Per-frame dispatch cost of the engine: 10,000 active behaviours with a trivial Update (the only
// entry point they override, so the only one called), in ns per behaviour per frame, and the
// heap allocations a steady frame makes (counted by replacing the global operator new). The
// second argument is the behaviours' update interval (1: every frame; 4: far ones, a quarter
// of them stepping each frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"

namespace {

std::atomic<long long> g_allocations{0};

class Trivial : public st::Behaviour {
    ST_COMPONENT(Trivial)
public:
    void Update() override { ++counter; }
    long long counter = 0;
};

void BM_FrameDispatch(benchmark::State& state) {
    const int count = int(state.range(0));
    const int interval = int(state.range(1));
    st::EngineConfig config;
    config.deterministic = true;
    config.fixed_delta_time = 1.0f;  // no fixed step in the measured frames: Update and LateUpdate only
    config.fixed_frame_dt = 1.0f / 60.0f;
    st::Engine engine(config);
    for (int i = 0; i < count; ++i) engine.scene().CreateObject("o").AddComponent<Trivial>().SetUpdateInterval(interval);
    for (int i = 0; i < 3; ++i) engine.Tick();  // start-ups and list reconciliation done
    const long long before = g_allocations.load();
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Tick();
        ++frames;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const long long allocs = g_allocations.load() - before;
    state.counters["ns_per_behaviour"] = frames ? ns / (double(frames) * count) : 0;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameDispatch)->Args({10000, 1})->Args({10000, 4})->Unit(benchmark::kMicrosecond);

}  // namespace

// Counting replacement of the global allocator; malloc/free pair by construction.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
