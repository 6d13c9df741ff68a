#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (functions through libepoxy). One
// window per program; creating it makes its context current on the calling thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/window_event.h"

struct SDL_Window;

namespace st::render {

struct WindowConfig {
    std::string title = "schooltown";
    glm::ivec2 size{1280, 590};  // logical size: a landscape phone by default
    bool resizable = true;
    bool fullscreen = false;  // desktop-sized fullscreen
    bool high_dpi = true;     // drawable in physical pixels on high-density screens
    bool vsync = true;
    // Hidden windows still render and read back (tests, tools). A visible window is refused
    // on SDL's memory-only drivers unless SDL_VIDEODRIVER asks for one (video_driver.h).
    bool visible = true;
};

class Window {
public:
    // nullptr and a readable *error when there is no display, no GL 3.3 or SDL fails.
    static std::unique_ptr<Window> Create(const WindowConfig& config, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Every event since the last call, in order. Game controllers are opened as they are
    // plugged in (and those present at start) and closed when pulled out.
    std::vector<WindowEvent> PollEvents();
    int open_pads() const { return int(pads_.size()); }
    void SwapBuffers();

    bool SetFullscreen(bool on);
    bool ToggleFullscreen() { return SetFullscreen(!IsFullscreen()); }
    bool IsFullscreen() const;
    bool SetVsync(bool on);  // false when the driver refuses
    void SetTitle(const std::string& title);
    void SetTextInput(bool on);
    void SetCursorConfined(bool on);  // hidden and kept inside the window (a locked cursor)  // delivers TextInput events (and an on-screen keyboard on phones)

    glm::ivec2 WindowSize() const;    // logical size, the unit of the OS
    glm::ivec2 DrawableSize() const;  // pixels of the framebuffer: RenderFrame::target_size
    float PixelScale() const;         // drawable pixels per logical unit (x), 1 without high DPI

    std::string GlRenderer() const;  // GL_RENDERER, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"
    std::string GlVersion() const;

private:
    Window(SDL_Window* window, void* context);

    void OpenPad(WindowEvent& added);
    void ClosePad(const WindowEvent& removed);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool pads_on_ = false;     // the game-controller subsystem started
    std::map<std::int32_t, void*> pads_;  // SDL_GameController by instance id
};

}  // namespace st::render
