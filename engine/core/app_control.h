#pragma once
// AppControl: what game code asks of the program around it: to quit, and to lock the mouse
// cursor (hidden and kept inside the window, for mouse-look cameras). The program that runs
// the engine carries the requests out: the window and headless runs end after the frame in
// which quitting was asked; the window hides and confines the cursor while it is locked and
// the window has the focus, so switching away from the window always frees it. The automation
// driver keeps running (its requests end it) and only the log line shows the request.
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"

namespace st {

class AppControl : public EngineSystem {
public:
    explicit AppControl(Engine&) {}

    void Quit();  // writes "quit requested" once
    bool quitRequested() const { return quit_; }

    void SetCursorLocked(bool locked) { cursor_locked_ = locked; }
    bool cursorLocked() const { return cursor_locked_; }

    void OnSceneUnloading(Scene&) override { cursor_locked_ = false; }

private:
    bool quit_ = false;
    bool cursor_locked_ = false;
};

// The AppControl of the current engine.
AppControl& GameApp();

}  // namespace st
