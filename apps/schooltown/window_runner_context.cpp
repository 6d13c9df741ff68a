#include "apps/schooltown/window_runner_context.h"

namespace st::app {

std::unique_ptr<RenderContext> RenderContext::Create(Engine& engine, const render::WindowConfig& config,
                                                     std::string* error) {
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
