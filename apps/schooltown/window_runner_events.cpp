/*
 * Turns each window event into program actions and game input. Handle first acts on closing,
 * resizing and the two function keys, then has the bridge translate the same event into input
 * events and delivers them one by one. Pointers and touches are offered to the RenderSystem, and
 * what it does not take is submitted to the InputSystem. Once a close was seen, later calls return
 * false too.
 */
#include "apps/schooltown/window_runner_events.h"

#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/log.h"
#include "engine/input/input_system.h"

namespace st::app {
namespace {

constexpr int kMaxRefusedReports = 5;

}  // namespace

WindowEventRouter::WindowEventRouter(Engine& engine, RenderSystem& render, WindowActions actions)
    : engine_(engine), render_(render), actions_(std::move(actions)) {}

bool WindowEventRouter::Handle(const render::WindowEvent& e) {
    using T = render::WindowEventType;
    switch (e.type) {
        case T::Quit: quit_ = true; break;
        case T::KeyDown:
            if (!e.repeat && e.key == "F11" && actions_.toggle_fullscreen) actions_.toggle_fullscreen();
            if (!e.repeat && e.key == "F3") render_.dev_overlay().Toggle();
            break;
        case T::Resized:
            if (actions_.resized) actions_.resized();
            break;
        default: break;
    }
    events_.clear();
    bridge_.Translate(e, events_);
    for (const InputEvent& event : events_) Deliver(event);
    return !quit_;
}

void WindowEventRouter::Deliver(const InputEvent& event) {
    const bool taken = std::visit(
        [&](const auto& ev) {
            using E = std::decay_t<decltype(ev)>;
            if constexpr (std::is_same_v<E, PointerEvent>) return render_.HandlePointer(0, ev.phase, ev.position);
            else if constexpr (std::is_same_v<E, TouchEvent>) return render_.HandlePointer(ev.id, ev.phase, ev.position);
            else return false;
        },
        event);
    if (taken) return;
    std::string error;
    // Submit comes first in the condition, so a sixth refused event is still submitted but no
    // longer logged.
    if (!engine_.System<InputSystem>().input().Submit(event, &error) && refused_reported_ < kMaxRefusedReports) {
        ++refused_reported_;
        Log::Warning("window: input event refused: " + error);
    }
}

}  // namespace st::app
