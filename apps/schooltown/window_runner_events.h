#pragma once
// What the window mode does with each window event: closing ends the program, F11 switches
// fullscreen, F3 the development overlay, a resize resizes the picture and the UI; pointers
// go to the ad screens first and, unless they take them, with keys to the game's input.
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_event.h"
#include "engine/render/system/render_system.h"
#include "engine/render/system/window_input.h"
#include "engine/render/window_event.h"

namespace st::app {

struct WindowActions {
    std::function<void()> toggle_fullscreen;
    std::function<void()> resized;  // the drawable changed size
};

class WindowEventRouter {
public:
    WindowEventRouter(Engine& engine, RenderSystem& render, WindowActions actions);

    // False once the window was closed: the program should end.
    bool Handle(const render::WindowEvent& event);
    bool quit_requested() const { return quit_; }

private:
    void Deliver(const InputEvent& event);

    Engine& engine_;
    RenderSystem& render_;
    WindowActions actions_;
    WindowInputBridge bridge_;
    std::vector<InputEvent> events_;
    int refused_reported_ = 0;
    bool quit_ = false;
};

}  // namespace st::app
