/*
 * Translates window events one at a time into input events, appending to a list the caller owns.
 * The bridge remembers which keys, mouse buttons and fingers are down, and nearly every case
 * checks that state first, so an event that changes nothing makes no output. The same state lets a
 * lost focus or a removed controller be answered with the missing releases. Keyboard keys, pad
 * buttons and triggers share one bitset indexed by Key, while mouse buttons and fingers are kept
 * apart.
 */
#include "engine/render/system/window_input.h"

#include <array>
#include <limits>

namespace st {
namespace {

struct NameAlias {
    std::string_view window;
    std::string_view input;
};

// Window key names that the input layer spells differently; the rest are the same words.
constexpr std::array kAliases{
    NameAlias{"LeftCtrl", "LeftControl"}, NameAlias{"RightCtrl", "RightControl"},
    NameAlias{"-", "Minus"},              NameAlias{"=", "Equals"},
    NameAlias{"[", "LeftBracket"},        NameAlias{"]", "RightBracket"},
    NameAlias{"\\", "Backslash"},         NameAlias{";", "Semicolon"},
    NameAlias{"'", "Quote"},              NameAlias{"`", "BackQuote"},
    NameAlias{",", "Comma"},              NameAlias{".", "Period"},
    NameAlias{"/", "Slash"},
};

// Gives the button's bit in buttons_down_ and the number sent in pointer events; -1 means there is
// nothing to report.
int ButtonIndex(render::MouseButton button) {
    switch (button) {
        case render::MouseButton::Left: return 0;
        case render::MouseButton::Right: return 1;
        case render::MouseButton::Middle: return 2;
        case render::MouseButton::X1: return 3;
        case render::MouseButton::X2: return 4;
        case render::MouseButton::None: break;
    }
    return -1;
}

}  // namespace

// Aliases are tried first, then the name goes to the input layer unchanged. "[" is looked up as
// "LeftBracket", for example.
std::optional<Key> KeyFromWindowKeyName(std::string_view window_name) {
    for (const NameAlias& alias : kAliases)
        if (alias.window == window_name) return KeyFromName(alias.input);
    const std::optional<Key> key = KeyFromName(window_name);
    if (key && (IsMouseButton(*key) || IsPadButton(*key))) return std::nullopt;  // "Mouse0", "PadA" are no keyboard keys
    return key;
}

void WindowInputBridge::Translate(const render::WindowEvent& e, std::vector<InputEvent>& out) {
    using T = render::WindowEventType;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp: {
            const std::optional<Key> key = KeyFromWindowKeyName(e.key);
            if (!key) return;
            const bool down = e.type == T::KeyDown;
            const auto index = static_cast<std::size_t>(*key);
            if (keys_down_[index] == down) return;  // a repeat, or an up whose down we never saw
            keys_down_[index] = down;
            out.emplace_back(std::in_place_type<KeyEvent>, KeyEvent{*key, down});
            return;
        }
        case T::MouseButtonDown:
        case T::MouseButtonUp: {
            const int button = ButtonIndex(e.button);
            if (button < 0) return;
            const bool down = e.type == T::MouseButtonDown;
            // Stored before the repeat check, so a release made up later on lost focus happens at
            // the newest known position even when this event is dropped.
            mouse_position_ = e.position;
            if (buttons_down_[static_cast<std::size_t>(button)] == down) return;
            buttons_down_[static_cast<std::size_t>(button)] = down;
            out.emplace_back(std::in_place_type<PointerEvent>, PointerEvent{down ? PointerPhase::Down : PointerPhase::Up, e.position, button, std::nullopt});
            return;
        }
        case T::MouseMotion:
            mouse_position_ = e.position;
            // A move carries button 0 whatever is held; the phase tells it apart from a press.
            out.emplace_back(std::in_place_type<PointerEvent>, PointerEvent{PointerPhase::Move, e.position, 0, std::nullopt});
            return;
        case T::FingerDown: {
            // A second down for a finger already held would replace its id and leave the first
            // touch without an up.
            if (fingers_.count(e.finger) != 0) return;
            const int id = next_touch_id_;
            // Ids count up and wrap from the largest int back to 1, which keeps 0 and negative
            // numbers out of use.
            next_touch_id_ = next_touch_id_ == std::numeric_limits<int>::max() ? 1 : next_touch_id_ + 1;
            fingers_[e.finger] = Finger{id, e.position};
            out.emplace_back(std::in_place_type<TouchEvent>, TouchEvent{id, PointerPhase::Down, e.position});
            return;
        }
        case T::FingerMotion:
        case T::FingerUp: {
            const auto it = fingers_.find(e.finger);
            // Motion or up for an unknown finger is dropped. This also covers fingers already
            // released when focus was lost.
            if (it == fingers_.end()) return;
            const bool up = e.type == T::FingerUp;
            it->second.position = e.position;
            out.emplace_back(std::in_place_type<TouchEvent>, TouchEvent{it->second.id, up ? PointerPhase::Up : PointerPhase::Move, e.position});
            // Erased only after the event is built, since the event reads the id through the
            // iterator.
            if (up) fingers_.erase(it);
            return;
        }
        case T::FocusLost:
            ReleaseEverything(out);
            return;
        case T::PadButtonDown:
        case T::PadButtonUp: {
            const std::optional<Key> key = KeyFromName(e.key);
            // Pad events go by the input layer's own names, without aliases; a name that belongs
            // to a keyboard key is ignored here.
            if (!key || !IsPadButton(*key)) return;
            SetKey(*key, e.type == T::PadButtonDown, out);
            return;
        }
        case T::PadAxis:
            // Axes 0 to 3 are passed on as numbers, with 1 and 3 negated: 0.25 on axis 1 goes out
            // as -0.25. Axes 4 and 5 become key presses instead.
            if (e.pad_axis >= 0 && e.pad_axis < 4) {
                // Sticks: y up, as the input layer reads every axis.
                const bool y = e.pad_axis == 1 || e.pad_axis == 3;
                out.emplace_back(std::in_place_type<PadAxisEvent>, PadAxisEvent{PadAxis(e.pad_axis), y ? -e.value : e.value});
            } else if (e.pad_axis == 4 || e.pad_axis == 5) {
                // Triggers are buttons past half way, released below 0.4 so a trembling finger
                // does not click twice.
                const Key key = e.pad_axis == 4 ? Key::PadLeftTrigger : Key::PadRightTrigger;
                // Read once before both tests, so one event can cause at most one change. Values
                // 0.6, 0.45, 0.39 in turn press, keep and release the key.
                const bool held = keys_down_[std::size_t(key)];
                if (!held && e.value > 0.5f) SetKey(key, true, out);
                if (held && e.value < 0.4f) SetKey(key, false, out);
            }
            return;
        case T::PadRemoved:
            ReleasePad(out);
            return;
        case T::MouseWheel:
            if (e.delta != glm::vec2(0.0f)) out.emplace_back(std::in_place_type<WheelEvent>, WheelEvent{e.delta});
            return;
        case T::PadAdded:
            return;
        case T::Quit:
        case T::TextInput:
        case T::Resized:
        case T::FocusGained:
            return;
    }
}

// Makes an event only when the state really changes, so callers may ask for a state that already
// holds. The key's value is the bit index and must be below kKeyCount.
void WindowInputBridge::SetKey(Key key, bool down, std::vector<InputEvent>& out) {
    const auto index = static_cast<std::size_t>(key);
    if (keys_down_[index] == down) return;
    keys_down_[index] = down;
    out.emplace_back(std::in_place_type<KeyEvent>, KeyEvent{key, down});
}

// Runs over the whole key range and lets SetKey skip pad keys that are already up. The axes have
// no stored state to compare with, so each gets a zero event whether or not it was off centre.
void WindowInputBridge::ReleasePad(std::vector<InputEvent>& out) {
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (IsPadButton(Key(i))) SetKey(Key(i), false, out);
    for (std::size_t a = 0; a < kPadAxisCount; ++a)
        out.emplace_back(std::in_place_type<PadAxisEvent>, PadAxisEvent{PadAxis(a), 0.0f});
}

// Sends the releases from the stored state first and clears it after, group by group: keys, mouse
// buttons, fingers. Pad keys are included because they share keys_down_. A real up arriving later
// finds nothing held and is dropped, so no release is sent twice. The touch counter is left alone,
// so new touches go on from the next id.
void WindowInputBridge::ReleaseEverything(std::vector<InputEvent>& out) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (keys_down_[i]) out.emplace_back(std::in_place_type<KeyEvent>, KeyEvent{static_cast<Key>(i), false});
    }
    keys_down_.reset();
    for (int b = 0; b < kMouseButtonCount; ++b) {
        if (buttons_down_[static_cast<std::size_t>(b)]) {
            // No position comes with the loss of focus, so the last one the mouse reported stands
            // in.
            out.emplace_back(std::in_place_type<PointerEvent>, PointerEvent{PointerPhase::Up, mouse_position_, b, std::nullopt});
        }
    }
    buttons_down_.reset();
    for (const auto& [window_finger, finger] : fingers_) {
        out.emplace_back(std::in_place_type<TouchEvent>, TouchEvent{finger.id, PointerPhase::Up, finger.position});
    }
    fingers_.clear();
}

}  // namespace st
