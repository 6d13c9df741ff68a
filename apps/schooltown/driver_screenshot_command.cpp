/*
 * Renders the scene on request into a hidden window and saves the pixels as a PNG. One
 * ScreenshotState is shared by all requests: RequireContext reuses its window while the size stays
 * the same and replaces it when the size changes.
 */
#include "apps/schooltown/driver_screenshot_command.h"

#include <memory>
#include <string>

#include "apps/schooltown/window_runner_context.h"
#include "engine/render/screenshot.h"

namespace st::app {
namespace {

// The hidden window, made on the first screenshot (and again for a screenshot of another
// size); a failure is kept so that later requests answer at once with the same reason.
struct ScreenshotState {
    std::unique_ptr<RenderContext> context;
    glm::ivec2 size{0, 0};
    std::string failure;
    // Tells "not attempted yet" from "attempted and failed", since the context is null in both
    // cases.
    bool tried = false;
};

// The window size a request asks for: "width" and "height" together, or the default.
glm::ivec2 RequestedSize(const Json& req) {
    const glm::ivec2 fallback = ScreenshotWindowConfig().size;
    if (!req.contains("width") && !req.contains("height")) return fallback;
    // Both sides go through this check, so a request that gives only one of them is refused.
    const auto side = [&](const char* key) {
        const Json& v = Driver::Require(req, key, Json::value_t::number_integer, "an integer");
        const auto n = v.get<long long>();
        if (n < 64 || n > 8192) throw DriverError(std::string("\"") + key + "\" must be 64 ... 8192");
        return int(n);
    };
    return {side("width"), side("height")};
}

RenderContext& RequireContext(ScreenshotState& state, Engine& engine, glm::ivec2 size) {
    // Needs an existing context, so after a failed attempt a different size does not start another
    // one. The old window is destroyed before its successor is made.
    if (state.context && state.size != size) {
        state.context.reset();
        state.tried = false;
    }
    if (!state.tried) {
        state.tried = true;
        render::WindowConfig config = ScreenshotWindowConfig();
        config.size = size;
        state.size = size;
        state.context = RenderContext::Create(engine, config, &state.failure);
    }
    if (state.context == nullptr) throw DriverError("no OpenGL 3.3 context for screenshots: " + state.failure);
    // Valid until a request for another size replaces the context.
    return *state.context;
}

}  // namespace

void AddScreenshotCommand(Driver& driver, Engine& engine) {
    // Held by shared pointer, because the state must outlive this function and its unique_ptr
    // member keeps it from being copied into the handler.
    auto state = std::make_shared<ScreenshotState>();
    driver.Add("screenshot", [state, &engine](const Json& req) -> Json {
        const std::string file = Driver::Require(req, "file", Json::value_t::string, "a string").get<std::string>();
        if (file.empty()) throw DriverError("\"file\" must name a file");
        RenderContext& context = RequireContext(*state, engine, RequestedSize(req));
        const render::FrameStats stats = context.system().RenderNow();
        // Must come before SwapBuffers, after which the contents of the back buffer are undefined.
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
