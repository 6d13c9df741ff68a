/*
 * Gives each listed WindowEventType a readable name through a single switch, with no state kept.
 */
#include "engine/render/window_event.h"

namespace st::render {

// The results are string literals: they last as long as the program and must not be freed. The
// switch has no default, so a compiler that checks enum switches can point out an enumerator
// without a case.
const char* WindowEventTypeName(WindowEventType type) {
    switch (type) {
        case WindowEventType::Quit: return "Quit";
        case WindowEventType::KeyDown: return "KeyDown";
        case WindowEventType::KeyUp: return "KeyUp";
        case WindowEventType::TextInput: return "TextInput";
        case WindowEventType::MouseButtonDown: return "MouseButtonDown";
        case WindowEventType::MouseButtonUp: return "MouseButtonUp";
        case WindowEventType::MouseMotion: return "MouseMotion";
        case WindowEventType::MouseWheel: return "MouseWheel";
        case WindowEventType::FingerDown: return "FingerDown";
        case WindowEventType::FingerUp: return "FingerUp";
        case WindowEventType::FingerMotion: return "FingerMotion";
        case WindowEventType::Resized: return "Resized";
        case WindowEventType::FocusGained: return "FocusGained";
        case WindowEventType::FocusLost: return "FocusLost";
        case WindowEventType::PadAdded: return "PadAdded";
        case WindowEventType::PadRemoved: return "PadRemoved";
        case WindowEventType::PadButtonDown: return "PadButtonDown";
        case WindowEventType::PadButtonUp: return "PadButtonUp";
        case WindowEventType::PadAxis: return "PadAxis";
    }
    // Reached when no case matches, such as an integer cast to the enum, so callers still get a
    // valid string.
    return "Unknown";
}

}  // namespace st::render
