/*
 * Turns one SDL event into at most one WindowEvent, appended to the caller's list.
 * TranslateSdlEvent picks the branch by event type; simple events are filled in place and pushed
 * at the end, while finger and window events are handed to helpers that push for themselves.
 * Positions leave in drawable pixels whatever units SDL used, so the EventSpace passed in must
 * match the window's current size. Nothing is remembered between calls.
 */
#include "engine/render/sdl_event_translate.h"

#include "engine/render/key_names.h"

namespace st::render {
namespace {

MouseButton ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_X1: return MouseButton::X1;
        case SDL_BUTTON_X2: return MouseButton::X2;
        default: return MouseButton::None;
    }
}

// Scales window units to drawable pixels: at 2 pixels per unit, (100, 50) becomes (200, 100).
// There is no offset, so the same function also serves for relative motion.
glm::vec2 MousePixels(const EventSpace& space, Sint32 x, Sint32 y) {
    return glm::vec2{static_cast<float>(x), static_cast<float>(y)} * space.pixels_per_unit;
}

// SDL gives touches as fractions of the window: (0.5, 0.25) on a 1920x1080 drawable becomes (960,
// 270).
glm::vec2 TouchPixels(const EventSpace& space, float x, float y) {
    return glm::vec2{x, y} * glm::vec2{space.drawable};
}

void AddFinger(const SDL_TouchFingerEvent& finger, WindowEventType type, const EventSpace& space,
               std::vector<WindowEvent>& out) {
    WindowEvent e;
    e.type = type;
    e.finger = static_cast<std::int64_t>(finger.fingerId);
    e.position = TouchPixels(space, finger.x, finger.y);
    // The movement is normalised like the position, so it takes the same scaling.
    e.delta = TouchPixels(space, finger.dx, finger.dy);
    e.pressure = finger.pressure;
    out.push_back(std::move(e));
}

void AddWindowEvent(const SDL_WindowEvent& window, const EventSpace& space, std::vector<WindowEvent>& out) {
    WindowEvent e;
    switch (window.event) {
        // SDL sends this for size changes made by the program as well as by the user. The size
        // reported is the drawable's in pixels, not the window units the SDL event carries, so
        // space must already hold the new size.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            e.type = WindowEventType::Resized;
            e.size = space.drawable;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = WindowEventType::FocusGained; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: e.type = WindowEventType::FocusLost; break;
        // Other window events leave before the push, so no half-filled event reaches the list.
        default: return;
    }
    out.push_back(std::move(e));
}

// The names travel in WindowEvent::key, the field keyboard events use too; the Pad prefix marks
// them as controller buttons. A null result makes the caller drop the event.
const char* PadButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "PadA";
        case SDL_CONTROLLER_BUTTON_B: return "PadB";
        case SDL_CONTROLLER_BUTTON_X: return "PadX";
        case SDL_CONTROLLER_BUTTON_Y: return "PadY";
        case SDL_CONTROLLER_BUTTON_BACK: return "PadBack";
        case SDL_CONTROLLER_BUTTON_START: return "PadStart";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "PadLeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "PadRightShoulder";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "PadLeftStick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "PadRightStick";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "PadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "PadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "PadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "PadRight";
        default: return nullptr;  // guide, paddles, touchpad: not used
    }
}

// Fixes the numbering seen by readers of pad_axis: sticks are 0 to 3, x before y and left before
// right, and triggers are 4 and 5. The caller drops the event on -1.
int PadAxisIndex(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return 0;
        case SDL_CONTROLLER_AXIS_LEFTY: return 1;
        case SDL_CONTROLLER_AXIS_RIGHTX: return 2;
        case SDL_CONTROLLER_AXIS_RIGHTY: return 3;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return 4;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return 5;
        default: return -1;
    }
}

}  // namespace

// A case that ends in break reaches the push_back at the bottom; one that returns has either
// dropped the event or let a helper append it. A new case must follow the same split, or its event
// is lost or added twice.
void TranslateSdlEvent(const SDL_Event& event, const EventSpace& space, std::vector<WindowEvent>& out) {
    WindowEvent e;
    switch (event.type) {
        case SDL_QUIT:
            e.type = WindowEventType::Quit;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = event.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            e.key = KeyNameFromScancode(event.key.keysym.scancode);
            // Key repeats from a held key are passed on, marked by this flag, so a reader that
            // wants only the first press has to test it.
            e.repeat = event.key.repeat != 0;
            if (e.key.empty()) return;
            break;
        case SDL_TEXTINPUT:
            e.type = WindowEventType::TextInput;
            e.text = event.text.text;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            e.type = event.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseButtonDown : WindowEventType::MouseButtonUp;
            // A button outside the five known ones still produces an event, with
            // MouseButton::None.
            e.button = ButtonFromSdl(event.button.button);
            e.position = MousePixels(space, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            e.type = WindowEventType::MouseMotion;
            e.position = MousePixels(space, event.motion.x, event.motion.y);
            e.delta = MousePixels(space, event.motion.xrel, event.motion.yrel);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // SDL marks the wheel as flipped when the system's scrolling direction is inverted;
            // the factor of -1 undoes that, so a positive y means the same turn of the wheel
            // either way.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.type = WindowEventType::MouseWheel;
            // The delta counts wheel steps, possibly fractional, and is not scaled to pixels as
            // the motion delta is.
            e.delta = glm::vec2{event.wheel.preciseX, event.wheel.preciseY} * sign;
            e.position = MousePixels(space, event.wheel.mouseX, event.wheel.mouseY);
            break;
        }
        case SDL_FINGERDOWN: AddFinger(event.tfinger, WindowEventType::FingerDown, space, out); return;
        case SDL_FINGERUP: AddFinger(event.tfinger, WindowEventType::FingerUp, space, out); return;
        case SDL_FINGERMOTION: AddFinger(event.tfinger, WindowEventType::FingerMotion, space, out); return;
        case SDL_WINDOWEVENT: AddWindowEvent(event.window, space, out); return;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            // Added names a device index; the window opens it and reports its instance id.
            e.type = event.type == SDL_CONTROLLERDEVICEADDED ? WindowEventType::PadAdded : WindowEventType::PadRemoved;
            // On removal this is already the instance id, the same kind of number that the button
            // and axis events carry.
            e.pad = event.cdevice.which;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = PadButtonName(event.cbutton.button);
            if (name == nullptr) return;
            e.type = event.type == SDL_CONTROLLERBUTTONDOWN ? WindowEventType::PadButtonDown : WindowEventType::PadButtonUp;
            e.pad = event.cbutton.which;
            e.key = name;
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int axis = PadAxisIndex(event.caxis.axis);
            if (axis < 0) return;
            e.type = WindowEventType::PadAxis;
            e.pad = event.caxis.which;
            e.pad_axis = axis;
            // The signed 16-bit range is lopsided, so each side has its own divisor: -32768 gives
            // exactly -1 and 32767 exactly 1. With 32767 for both, full negative deflection would
            // fall slightly below -1.
            e.value = event.caxis.value < 0 ? float(event.caxis.value) / 32768.0f : float(event.caxis.value) / 32767.0f;
            break;
        }
        default: return;
    }
    out.push_back(std::move(e));
}

}  // namespace st::render
