#include "apps/schooltown/window_runner_context.h"

#include <SDL.h>

// LeakSanitizer reads these in the sanitizer build. Only libraries outside this project are
// listed: libdbus keeps the buffers of the D-Bus connection SDL opens; the OpenGL drivers
// (Mesa's software and hardware drivers, their gallium and LLVM back ends, vendor drivers) keep
// allocations per context or for the process; libX11 keeps its input-method buffers.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libnvidia-\n"
           "leak:libX11.so\n";
}

// AddressSanitizer reads this in the sanitizer build. Its record of the dynamic TLS blocks of
// loaded libraries can hold a block that is gone once one of the OpenGL driver's threads has
// ended (seen: a 10-frame screenshot of "Structure 01"), and the leak check at exit then
// crashes reading it. Only dlopen'd libraries (the drivers) have such blocks; this program's
// own thread-locals live in the static TLS, which the leak check still scans.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace st::app {
namespace {

// Holds one reference to SDL's video layer until exit, so that the GL driver it loaded is
// still mapped when LeakSanitizer reports and the driver's own allocations name their library
// (a driver unloaded before exit leaves reports that cannot be told apart from ours).
void KeepVideoLayerLoaded() {
    static const bool kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)kept;
}

}  // namespace

std::unique_ptr<RenderContext> RenderContext::Create(Engine& engine, const render::WindowConfig& config,
                                                     std::string* error) {
    KeepVideoLayerLoaded();
    std::unique_ptr<render::Window> window = render::Window::Create(config, error);
    if (window == nullptr) return nullptr;
    std::unique_ptr<render::Renderer> renderer = render::Renderer::Create(render::RendererConfig{}, error);
    if (renderer == nullptr) return nullptr;
    std::unique_ptr<RenderContext> context(
        new RenderContext(engine.System<RenderSystem>(), std::move(window), std::move(renderer)));
    context->SyncTarget();
    return context;
}

RenderContext::RenderContext(RenderSystem& system, std::unique_ptr<render::Window> window,
                             std::unique_ptr<render::Renderer> renderer)
    : system_(system), window_(std::move(window)), renderer_(std::move(renderer)) {
    system_.Attach(renderer_.get());
}

RenderContext::~RenderContext() {
    system_.SetRenderEveryFrame(false);
    system_.Attach(nullptr);
    renderer_.reset();
    window_.reset();
}

void RenderContext::SyncTarget() { system_.SetTarget(window_->DrawableSize(), window_->PixelScale()); }

render::WindowConfig ScreenshotWindowConfig() {
    render::WindowConfig config;
    config.title = "schooltown screenshot";
    config.visible = false;
    config.resizable = false;
    config.high_dpi = false;
    config.vsync = false;
    return config;
}

}  // namespace st::app
