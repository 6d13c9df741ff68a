/*
 * Opens an SDL window with an OpenGL 3.3 core context, turns SDL's event queue into WindowEvents
 * and holds the open game controllers. Create does the work that can fail step by step and undoes
 * it by hand, until a Window object owns the handles and its destructor takes over. PollEvents
 * sends each SDL event through TranslateSdlEvent, then OpenPad and ClosePad keep pads_ in step
 * with the result.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/render/sdl_event_translate.h"
#include "engine/render/video_driver.h"

namespace st::render {
namespace {

constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;

// Writes the message only if the caller gave somewhere to put it; Create ignores the false and
// returns nullptr itself.
bool Fail(std::string* error, const std::string& what) {
    if (error != nullptr) *error = what;
    return false;
}

// SDL reads these attributes while it creates the window and the context, so this has to run after
// the video subsystem starts and before SDL_CreateWindow. The reset drops values left by an
// earlier request.
void RequestCoreContext() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// glGetString gives null when it fails, and building a std::string from null is undefined, so
// failure becomes "".
std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowConfig& config, std::string* error) {
    // Checked before SDL is touched, so there is nothing to undo: a size of 0x590 ends here.
    if (config.size.x <= 0 || config.size.y <= 0) {
        Fail(error, "window size must be positive, got " + std::to_string(config.size.x) + "x" +
                        std::to_string(config.size.y));
        return nullptr;
    }
    // Touches arrive as fingers only; pointer 0 is the real mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail(error, std::string("no video device: ") + SDL_GetError());
        return nullptr;
    }
    // A window for a person needs a driver that shows it; SDL's memory-only drivers serve
    // hidden windows, or anyone who names them in SDL_VIDEODRIVER.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (config.visible && RequestedVideoDriver().empty() && !DriverShowsWindows(driver != nullptr ? driver : "")) {
        Fail(error, NoScreenReason(driver != nullptr ? driver : ""));
        // SDL counts subsystem starts, so from here on each failure must give back the one taken
        // above, until the Window object does it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    RequestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.high_dpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= config.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          config.size.x, config.size.y, flags);
    if (window == nullptr) {
        Fail(error, std::string("cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The new context becomes current on this thread, which the version check and the GL strings
    // below depend on.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Fail(error, std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // From here the destructor cleans up, so a later failure only returns nullptr. The constructor
    // is private, which rules out std::make_unique.
    std::unique_ptr<Window> result(new Window(window, context));
    // epoxy reports the version as major * 10 + minor: 3.3 is 33, so a 3.1 context (31) is
    // refused. The message is built while the context still exists.
    if (epoxy_gl_version() < kGlMajor * 10 + kGlMinor) {
        Fail(error, "OpenGL " + std::to_string(kGlMajor) + "." + std::to_string(kGlMinor) + " needed, the driver offers " +
                        result->GlVersion() + " (" + result->GlRenderer() + ")");
        return nullptr;
    }
    // A refused vsync does not fail the creation; the result is dropped.
    result->SetVsync(config.vsync);
    // Without controller support the game still runs on keys, mouse and touch.
    result->pads_on_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return result;
}

// Takes over both handles. pads_on_ stays false until Create sets it, so a window dropped early
// does not quit a controller subsystem it never started.
Window::Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

// Tears down in reverse order of need: controllers before their subsystem, the context before its
// window, and the video subsystem last.
Window::~Window() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    pads_.clear();
    if (pads_on_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::vector<WindowEvent> Window::PollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Measured anew for each event, because SDL may update the window's size while the queue
        // is drained.
        EventSpace space;
        space.drawable = DrawableSize();
        const glm::ivec2 logical = WindowSize();
        // A 1280x590 window with a 2560x1180 drawable gives 2 pixels per unit on both axes. A zero
        // size keeps the default scale instead of dividing by zero.
        if (logical.x > 0 && logical.y > 0) space.pixels_per_unit = glm::vec2{space.drawable} / glm::vec2{logical};
        // Marks where this SDL event's output starts, so that pads from earlier events are not
        // handled twice.
        const std::size_t first = events.size();
        TranslateSdlEvent(event, space, events);
        for (std::size_t i = first; i < events.size(); ++i) {
            if (events[i].type == WindowEventType::PadAdded) OpenPad(events[i]);
            else if (events[i].type == WindowEventType::PadRemoved) ClosePad(events[i]);
        }
    }
    return events;
}

// Rewrites added.pad from a device index to the instance id, the key of pads_ that ClosePad looks
// up later.
void Window::OpenPad(WindowEvent& added) {
    SDL_GameController* pad = SDL_GameControllerOpen(added.pad);  // a device index here
    if (pad == nullptr) return;
    added.pad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(added.pad) != 0) {
        SDL_GameControllerClose(pad);  // already open: SDL counts the references
        return;
    }
    pads_[added.pad] = pad;
}

// An id that is not in pads_ is ignored. Erasing the entry keeps the destructor from closing the
// same controller again.
void Window::ClosePad(const WindowEvent& removed) {
    const auto it = pads_.find(removed.pad);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    pads_.erase(it);
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

bool Window::SetFullscreen(bool on) {
    return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool Window::IsFullscreen() const {
    // SDL2's desktop flag contains the plain fullscreen bit, so a nonzero overlap is enough for
    // either kind.
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

// The swap interval belongs to the current context, so call this on the thread where the context
// is current.
bool Window::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::SetCursorConfined(bool on) {
    SDL_SetWindowGrab(window_, on ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
}

void Window::SetTextInput(bool on) {
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

glm::ivec2 Window::WindowSize() const {
    glm::ivec2 size{0, 0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

// Compares widths only: 2560 pixels over 1280 units is 2. A zero width gives 1 rather than a
// division by zero.
float Window::PixelScale() const {
    const glm::ivec2 logical = WindowSize();
    return logical.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(logical.x) : 1.0f;
}

std::string Window::GlRenderer() const { return GlString(GL_RENDERER); }
std::string Window::GlVersion() const { return GlString(GL_VERSION); }

}  // namespace st::render
