#pragma once
// A window with its OpenGL context and a renderer, attached to the engine's RenderSystem for
// as long as it lives: what the window mode, --screenshot and the driver's screenshots share.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/system/render_system.h"
#include "engine/render/window.h"

namespace st::app {

class RenderContext {
public:
    // nullptr with *error when there is no display or no OpenGL 3.3.
    static std::unique_ptr<RenderContext> Create(Engine& engine, const render::WindowConfig& config, std::string* error);
    ~RenderContext();  // detaches from the RenderSystem, then closes the renderer and window
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    render::Window& window() { return *window_; }
    render::Renderer& renderer() { return *renderer_; }
    RenderSystem& system() { return system_; }

    // Tells the RenderSystem (and through it the UI) the window's drawable size now.
    void SyncTarget();

private:
    RenderContext(RenderSystem& system, std::unique_ptr<render::Window> window, std::unique_ptr<render::Renderer> renderer);

    RenderSystem& system_;
    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
};

// The hidden, fixed-size, high-DPI-free window of screenshots: the same picture on every machine.
render::WindowConfig ScreenshotWindowConfig();

}  // namespace st::app
