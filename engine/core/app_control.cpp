/*
 * Keeps a quit request as a lasting flag, logged once, and looks up the current engine's
 * AppControl, throwing without an engine.
 */
#include "engine/core/app_control.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace st {

void AppControl::Quit() {
    if (!quit_) Log::Info("quit requested");
    quit_ = true;
}

AppControl& GameApp() {
    Engine* e = Engine::Current();
    if (!e) throw std::logic_error("no engine is running");
    return e->System<AppControl>();
}

}  // namespace st
