// The scene path on the test town (2,000 boxes, 300 animated persons): components gathered by
// the RenderSystem into a RenderFrame, the UI's draw list added, the renderer fed. Reports the
// draw calls and triangles of a frame and the CPU time of each stage. Needs a display for the
// GL cases; run it under xvfb-run. ST_RENDER_BENCH_SCREENSHOT=FILE writes one frame as PNG.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "bench/render/scene_town.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/render_world.h"
#include "engine/render/scene/scene_frame.h"
#include "engine/render/screenshot.h"
#include "engine/render/system/render_system.h"
#include "engine/render/window.h"

namespace st::bench {
namespace {

constexpr int kBoxes = 2000;
constexpr int kPersons = 300;

// Destroyed bottom up: the engine (and its RenderSystem) before the renderer it draws with.
struct World {
    std::unique_ptr<render::Window> window;
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<Engine> engine;
    std::string error;
};

std::unique_ptr<Engine> TownEngine() {
    auto engine = std::make_unique<Engine>(EngineConfig{.deterministic = true, .fixed_frame_dt = 1.0f / 60.0f});
    BuildSceneTown(*engine, kBoxes, kPersons);
    engine->Tick();
    return engine;
}

World& Shared() {
    static World world = [] {
        World w;
        render::WindowConfig config;
        config.title = "render scene bench";
        config.vsync = false;
        config.high_dpi = false;
        w.window = render::Window::Create(config, &w.error);
        if (w.window != nullptr) w.renderer = render::Renderer::Create(render::RendererConfig{}, &w.error);
        w.engine = TownEngine();
        if (w.renderer != nullptr) {
            RenderSystem& system = w.engine->System<RenderSystem>();
            system.Attach(w.renderer.get());
            system.SetTarget(w.window->DrawableSize());
        }
        return w;
    }();
    return world;
}

void Report(benchmark::State& state, const render::FrameStats& stats) {
    state.counters["draw_calls"] = stats.draw_calls;
    state.counters["shadow_calls"] = stats.shadow.draw_calls;
    state.counters["scene_calls"] = stats.scene.draw_calls;
    state.counters["ui_calls"] = stats.ui.draw_calls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["instances"] = stats.mesh_instances;
    state.counters["ui_quads"] = stats.ui_quads;
}

// Components -> RenderFrame alone: walking the visible renderers, posing 300 characters,
// building every matrix. No GL.
void BM_SceneGather(benchmark::State& state) {
    const std::unique_ptr<Engine> engine = TownEngine();
    RenderWorld& world = engine->System<RenderWorld>();
    render::RenderFrame frame;
    for (auto _ : state) {
        GatherSceneFrame(world, {1280, 590}, engine->time().time, frame);
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.counters["instances"] = static_cast<double>(frame.meshes.size());
}
BENCHMARK(BM_SceneGather)->Unit(benchmark::kMillisecond);

// RenderSystem::RenderNow: gathering, the UI draw list, overlays and Renderer::Render's
// submission. The game's own frame (behaviours, animation) runs untimed in between; the GL
// driver finishes each frame untimed too.
void BM_SceneRender(benchmark::State& state) {
    World& w = Shared();
    if (w.renderer == nullptr) {
        state.SkipWithError(("no OpenGL 3.3 context: " + w.error).c_str());
        return;
    }
    RenderSystem& system = w.engine->System<RenderSystem>();
    DirectionalLight* sun = w.engine->scene().FindComponent<DirectionalLight>();
    sun->shadows = state.range(0) != 0;
    double submit_ms = 0.0;
    double render_now_ms = 0.0;
    render::FrameStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        w.engine->Tick();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        stats = system.RenderNow();
        render_now_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        submit_ms += stats.cpu_submit_ms;
        state.PauseTiming();
        glFinish();
        w.window->SwapBuffers();
        state.ResumeTiming();
    }
    Report(state, stats);
    const double frames = static_cast<double>(state.iterations());
    state.counters["submit_ms"] = submit_ms / frames;
    // The scene path's own share: gathering, the UI draw list, overlays, atlas upload.
    state.counters["scene_path_ms"] = (render_now_ms - submit_ms) / frames;
    const char* path = std::getenv("ST_RENDER_BENCH_SCREENSHOT");
    if (sun->shadows && path != nullptr && *path != '\0') {
        system.RenderNow();
        std::string error;
        if (!render::WritePng(path, w.renderer->ReadPixels(), &error)) std::fprintf(stderr, "screenshot: %s\n", error.c_str());
        w.window->SwapBuffers();
    }
    sun->shadows = true;
}
BENCHMARK(BM_SceneRender)->ArgName("shadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A whole frame as the window loop runs it: Tick (behaviours, animation, rendering), the
// driver finishing, the swap.
void BM_SceneFrame(benchmark::State& state) {
    World& w = Shared();
    if (w.renderer == nullptr) {
        state.SkipWithError(("no OpenGL 3.3 context: " + w.error).c_str());
        return;
    }
    RenderSystem& system = w.engine->System<RenderSystem>();
    system.SetRenderEveryFrame(true);
    for (auto _ : state) {
        w.engine->Tick();
        glFinish();
        w.window->SwapBuffers();
    }
    system.SetRenderEveryFrame(false);
    Report(state, system.last_stats());
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace st::bench
