/*
 * Opens a hidden 64 by 64 window, copies the driver, renderer and version strings into the result,
 * and lets the window go on return.
 */
#include "engine/render/context_probe.h"

#include <SDL.h>

#include "engine/render/window.h"

namespace st::render {

ContextProbe ProbeGlContext() {
    ContextProbe probe;
    WindowConfig config;
    config.title = "schooltown context probe";
    config.size = {64, 64};
    config.visible = false;
    config.resizable = false;
    config.vsync = false;
    std::string error;
    std::unique_ptr<Window> window = Window::Create(config, &error);
    if (window == nullptr) {
        probe.error = error;
        return probe;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null when no video driver is initialised, and a std::string can't be built from
    // null.
    probe.video_driver = driver != nullptr ? driver : "";
    probe.renderer = window->GlRenderer();
    probe.version = window->GlVersion();
    probe.ok = true;
    return probe;
}

}  // namespace st::render
