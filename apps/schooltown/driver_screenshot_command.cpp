#include "apps/schooltown/driver_screenshot_command.h"

#include <memory>

#include "apps/schooltown/window_runner_context.h"
#include "engine/render/screenshot.h"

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
    if (!state.tried) {
        state.tried = true;
        state.context = RenderContext::Create(engine, ScreenshotWindowConfig(), &state.failure);
    }
    if (state.context == nullptr) throw DriverError("no OpenGL 3.3 context for screenshots: " + state.failure);
    return *state.context;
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
