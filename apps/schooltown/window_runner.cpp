/*
 * Runs the game with an OpenGL context in two ways: as an open-ended loop over a live window, or
 * as a set number of frames whose last picture is saved. Both open the context before they load
 * the scene, so the RenderSystem already has its renderer and target size by then, and both report
 * a failure on stderr and return kExitFailure. The live loop routes the window events, hands the
 * frame's length to the hook, ticks the engine and then shows the picture.
 */
#include "apps/schooltown/window_runner.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "apps/schooltown/window_runner_context.h"
#include "apps/schooltown/window_runner_events.h"
#include "engine/core/app_control.h"
#include "engine/core/log.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene_manager.h"

namespace st::app {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrameWithoutVsync = std::chrono::microseconds(16667);

// With a limit of 3 frames, counts 0 to 2 go on and 3 stops. The small tolerance on seconds keeps
// a time that rounding left just short of the limit from costing one more frame.
bool OutOfFrames(const Options& o, const Engine& e) {
    if (o.frames && e.time().frame_count >= *o.frames) return true;
    return o.seconds && e.time().time >= *o.seconds - 1e-9;
}

}  // namespace

int RunWindow(const Options& o, Engine& engine, const StopRequested& stop, const FrameHook& on_frame) {
    std::string error;
    std::unique_ptr<RenderContext> context = RenderContext::Create(engine, render::WindowConfig{}, &error);
    if (context == nullptr) {
        std::cerr << "schooltown: cannot open the game window: " << error
                  << "\nschooltown: run with --headless to play without a window\n";
        return kExitFailure;
    }
    Log::Info("window: " + context->window().GlRenderer() + ", OpenGL " + context->window().GlVersion());
    if (!engine.System<SceneManager>().LoadSceneNow(o.scene)) {
        std::cerr << "schooltown: scene '" << o.scene << "' did not load\n";
        return kExitFailure;
    }
    RenderContext& c = *context;
    c.system().SetRenderEveryFrame(true);
    const bool vsync = c.window().SetVsync(true);
    WindowEventRouter router(engine, c.system(),
                             WindowActions{[&c] { c.window().ToggleFullscreen(); }, [&c] { c.SyncTarget(); }});

    auto last = Clock::now();
    bool open = true;
    bool focused = true;
    bool confined = false;
    AppControl& app = engine.System<AppControl>();
    while (open && !OutOfFrames(o, engine) && !(stop && stop())) {
        const auto frame_start = Clock::now();
        for (const render::WindowEvent& event : c.window().PollEvents()) {
            if (event.type == render::WindowEventType::FocusLost) focused = false;
            if (event.type == render::WindowEventType::FocusGained) focused = true;
            // Handle stands before open so that short-circuiting cannot skip it: events that
            // follow a close in the same batch are still routed.
            open = router.Handle(event) && open;
        }
        if (!open) break;
        // Measured from frame start to frame start, so it includes the previous frame's tick, swap
        // and sleep.
        const float dt = std::chrono::duration<float>(frame_start - last).count();
        if (on_frame) on_frame(dt);
        engine.Tick(dt);
        last = frame_start;
        if (app.quitRequested()) open = false;
        // A locked cursor is freed whenever the window loses the focus.
        if (const bool confine = app.cursorLocked() && focused; confine != confined) {
            // Called only on a change, which confined remembers; a cursor that is still locked is
            // confined again when the focus returns.
            c.window().SetCursorConfined(confine);
            confined = confine;
        }
        c.window().SwapBuffers();
        // Without vsync the swap does not pace the loop: a frame that took 5 ms sleeps about 11.7
        // ms more, and one already past 16.667 ms goes straight on.
        if (!vsync) std::this_thread::sleep_until(frame_start + kFrameWithoutVsync);
    }
    Log::Info("window closed after " + std::to_string(engine.time().frame_count) + " frames");
    return kExitOk;
}

int RunScreenshot(const Options& o, Engine& engine) {
    const long long frames = o.frames.value_or(1);
    std::string error;
    std::unique_ptr<RenderContext> context = RenderContext::Create(engine, ScreenshotWindowConfig(), &error);
    if (context == nullptr) {
        std::cerr << "schooltown: --screenshot needs an OpenGL 3.3 context: " << error << "\n";
        return kExitFailure;
    }
    if (!engine.System<SceneManager>().LoadSceneNow(o.scene)) {
        std::cerr << "schooltown: scene '" << o.scene << "' did not load\n";
        return kExitFailure;
    }
    context->system().SetRenderEveryFrame(true);
    // With 3 frames the buffers are swapped after the first and the second only.
    for (long long i = 0; i < frames; ++i) {
        engine.Tick();
        // The last frame is still in the back buffer: read it before swapping.
        if (i + 1 < frames) context->window().SwapBuffers();
    }
    const render::Image image = context->renderer().ReadPixels();
    if (!render::WritePng(o.screenshot, image, &error)) {
        std::cerr << "schooltown: " << error << "\n";
        return kExitFailure;
    }
    const render::FrameStats& stats = context->system().last_stats();
    Log::Info("screenshot " + o.screenshot + ": " + std::to_string(image.size.x) + "x" + std::to_string(image.size.y) +
              " after " + std::to_string(frames) + " frames, " + std::to_string(stats.draw_calls) + " draw calls, " +
              std::to_string(stats.triangles) + " triangles");
    return kExitOk;
}

}  // namespace st::app
