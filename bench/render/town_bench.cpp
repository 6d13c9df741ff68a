// The renderer on a test town of 2,000 boxes and 300 persons of 12 parts each: draw calls,
// triangles and the CPU time of Render() per frame. Needs a display; run it under xvfb-run.
// ST_RENDER_BENCH_SCREENSHOT=FILE also writes one frame of the town as a PNG.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "bench/render/test_town.h"
#include "engine/render/instance_batches.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/shadow_fit.h"
#include "engine/render/ui_batches.h"
#include "engine/render/window.h"

namespace st::render::bench {
namespace {

constexpr int kBoxes = 2000;
constexpr int kPersons = 300;
constexpr float kFrameSeconds = 1.0f / 60.0f;

struct Context {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;
};

Context& Shared() {
    static Context context = [] {
        Context c;
        WindowConfig config;
        config.title = "render bench";
        config.vsync = false;
        c.window = Window::Create(config, &c.error);
        if (c.window != nullptr) c.renderer = Renderer::Create(RendererConfig{}, &c.error);
        return c;
    }();
    return context;
}

const TestTown& Town() {
    static const TestTown town = BuildTestTown(kBoxes, kPersons);
    return town;
}

void ReportFrame(benchmark::State& state, const FrameStats& stats, double submit_ms_total) {
    state.counters["draw_calls"] = stats.draw_calls;
    state.counters["shadow_calls"] = stats.shadow.draw_calls;
    state.counters["scene_calls"] = stats.scene.draw_calls;
    state.counters["ui_calls"] = stats.ui.draw_calls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["instances"] = stats.mesh_instances;
    state.counters["scene_instances"] = stats.scene.instances;
    state.counters["shadow_instances"] = stats.shadow.instances;
    state.counters["submit_ms"] = submit_ms_total / static_cast<double>(state.iterations());
}

void MaybeWriteScreenshot(const Context& c) {
    const char* path = std::getenv("ST_RENDER_BENCH_SCREENSHOT");
    if (path == nullptr || *path == '\0') return;
    c.renderer->Render(TownFrame(Town(), 12.0f, c.window->DrawableSize()));
    std::string error;
    if (!WritePng(path, c.renderer->ReadPixels(), &error)) std::fprintf(stderr, "screenshot: %s\n", error.c_str());
}

// Render() alone: batching, instance uploads and every GL call of the three passes. Posing the
// persons is the caller's work and stays outside the timed region; the driver finishes each
// frame before the next starts, so queued work of one frame is not billed to another.
void BM_TownSubmit(benchmark::State& state) {
    Context& c = Shared();
    if (c.renderer == nullptr) {
        state.SkipWithError(("no OpenGL 3.3 context: " + c.error).c_str());
        return;
    }
    float time = 0.0f;
    double submit_ms = 0.0;
    FrameStats stats;
    const bool shadows = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        RenderFrame frame = TownFrame(Town(), time, c.window->DrawableSize());
        frame.light.shadows = shadows;
        state.ResumeTiming();
        stats = c.renderer->Render(frame);
        submit_ms += stats.cpu_submit_ms;
        state.PauseTiming();
        glFinish();
        c.window->SwapBuffers();
        time += kFrameSeconds;
        state.ResumeTiming();
    }
    ReportFrame(state, stats, submit_ms);
}
BENCHMARK(BM_TownSubmit)->ArgName("shadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A whole frame as the game loop sees it: posing, Render(), the driver finishing and the swap.
// Under Mesa llvmpipe the finishing is software rasterisation on the CPU.
void BM_TownFrame(benchmark::State& state) {
    Context& c = Shared();
    if (c.renderer == nullptr) {
        state.SkipWithError(("no OpenGL 3.3 context: " + c.error).c_str());
        return;
    }
    float time = 0.0f;
    double submit_ms = 0.0;
    FrameStats stats;
    for (auto _ : state) {
        const RenderFrame frame = TownFrame(Town(), time, c.window->DrawableSize());
        stats = c.renderer->Render(frame);
        submit_ms += stats.cpu_submit_ms;
        glFinish();
        c.window->SwapBuffers();
        time += kFrameSeconds;
    }
    ReportFrame(state, stats, submit_ms);
    MaybeWriteScreenshot(c);
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The renderer's own CPU work without any GL: sorting the town's instances into per-kind
// ranges and building the UI batches.
void BM_TownBatching(benchmark::State& state) {
    const RenderFrame frame = TownFrame(Town(), 1.0f, {1280, 590});
    const glm::mat4 light = FitShadowMatrix(frame.camera, frame.light.direction, frame.light.shadow_distance, 2048);
    InstanceBatches instances;
    UiBatches ui;
    for (auto _ : state) {
        instances.Build(frame.meshes, frame.camera.projection * frame.camera.view, &light);
        ui.Build(frame.ui, [](ImageId) { return true; });
        benchmark::DoNotOptimize(instances.Kind(MeshKind::Capsule).scene.data());
    }
    state.counters["instances"] = static_cast<double>(frame.meshes.size());
}
BENCHMARK(BM_TownBatching)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace st::render::bench
