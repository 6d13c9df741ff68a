#include "apps/schooltown/driver_screenshot_command.h"

#include <memory>

#include "apps/schooltown/window_runner_context.h"
#include "engine/render/screenshot.h"
#include "engine/ui/ui_system.h"

#include <cmath>

namespace st::app {
namespace {

// The hidden window, made on the first screenshot; a failure is kept so that later requests
// answer at once with the same reason.
struct ScreenshotState {
    std::unique_ptr<RenderContext> context;
    std::string failure;
    bool tried = false;
};

RenderContext& RequireContext(ScreenshotState& state, Engine& engine) {
    UiSystem& ui = engine.System<UiSystem>();
    const Vec2 screen = ui.screen_size();  // making the window resets it to the window's size
    if (!state.tried) {
        state.tried = true;
        render::WindowConfig config = ScreenshotWindowConfig();
        config.size = glm::ivec2(int(std::lround(screen.x)), int(std::lround(screen.y)));
        state.context = RenderContext::Create(engine, config, &state.failure);
    }
    if (state.context == nullptr) throw DriverError("no OpenGL 3.3 context for screenshots: " + state.failure);
    RenderContext& context = *state.context;
    const glm::ivec2 want(int(std::lround(screen.x)), int(std::lround(screen.y)));
    if (context.window().DrawableSize() != want && !context.window().SetSize(want)) {
        context.SyncTarget();
        throw DriverError("the screenshot window cannot be " + std::to_string(want.x) + "x" + std::to_string(want.y));
    }
    context.SyncTarget();
    return context;
}

}  // namespace

void AddScreenshotCommand(Driver& driver, Engine& engine) {
    auto state = std::make_shared<ScreenshotState>();
    driver.Add("screenshot", [state, &engine](const Json& req) -> Json {
        const std::string file = Driver::Require(req, "file", Json::value_t::string, "a string").get<std::string>();
        if (file.empty()) throw DriverError("\"file\" must name a file");
        RenderContext& context = RequireContext(*state, engine);
        const render::FrameStats stats = context.system().RenderNow();
        const render::Image image = context.renderer().ReadPixels();
        context.window().SwapBuffers();
        std::string error;
        if (!render::WritePng(file, image, &error)) throw DriverError(error);
        return Json{{"file", file},
                    {"width", image.size.x},
                    {"height", image.size.y},
                    {"drawCalls", stats.draw_calls},
                    {"triangles", stats.triangles}};
    });
}

}  // namespace st::app
