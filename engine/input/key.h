#pragma once
// Keyboard keys and mouse buttons by name. The names are what key maps, scene data and the
// automation driver use; they are matched case-insensitively ("space" finds Space).
//
// The set: "A".."Z"; "0".."9" (the digit row); "F1".."F12"; "Space", "Return", "Escape",
// "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown"; the arrows
// "Left", "Right", "Up", "Down"; "LeftShift", "RightShift", "LeftControl", "RightControl",
// "LeftAlt", "RightAlt"; "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash",
// "Semicolon", "Quote", "BackQuote", "Comma", "Period", "Slash", "CapsLock"; "Keypad0"..
// "Keypad9", "KeypadEnter"; and the mouse buttons "Mouse0" (left), "Mouse1" (right),
// "Mouse2" (middle), "Mouse3", "Mouse4"; the game controller's buttons "PadA", "PadB", "PadX",
// "PadY" (the face buttons by position: A bottom, B right, X left, Y top), "PadBack",
// "PadStart", "PadLeftShoulder", "PadRightShoulder", "PadLeftTrigger", "PadRightTrigger" (the
// analog triggers pressed past half way), "PadLeftStick", "PadRightStick" (pressed in) and the
// d-pad "PadUp", "PadDown", "PadLeft", "PadRight".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace st {

#define ST_INPUT_KEYS(X)                                                                                   \
    X(A, "A") X(B, "B") X(C, "C") X(D, "D") X(E, "E") X(F, "F") X(G, "G") X(H, "H") X(I, "I") X(J, "J") \
    X(K, "K") X(L, "L") X(M, "M") X(N, "N") X(O, "O") X(P, "P") X(Q, "Q") X(R, "R") X(S, "S") X(T, "T") \
    X(U, "U") X(V, "V") X(W, "W") X(X, "X") X(Y, "Y") X(Z, "Z")                                         \
    X(Alpha0, "0") X(Alpha1, "1") X(Alpha2, "2") X(Alpha3, "3") X(Alpha4, "4") X(Alpha5, "5")           \
    X(Alpha6, "6") X(Alpha7, "7") X(Alpha8, "8") X(Alpha9, "9")                                         \
    X(F1, "F1") X(F2, "F2") X(F3, "F3") X(F4, "F4") X(F5, "F5") X(F6, "F6") X(F7, "F7") X(F8, "F8")     \
    X(F9, "F9") X(F10, "F10") X(F11, "F11") X(F12, "F12")                                               \
    X(Space, "Space") X(Return, "Return") X(Escape, "Escape") X(Tab, "Tab") X(Backspace, "Backspace")    \
    X(Delete, "Delete") X(Insert, "Insert") X(Home, "Home") X(End, "End") X(PageUp, "PageUp")           \
    X(PageDown, "PageDown") X(Left, "Left") X(Right, "Right") X(Up, "Up") X(Down, "Down")               \
    X(LeftShift, "LeftShift") X(RightShift, "RightShift") X(LeftControl, "LeftControl")                 \
    X(RightControl, "RightControl") X(LeftAlt, "LeftAlt") X(RightAlt, "RightAlt")                       \
    X(Minus, "Minus") X(Equals, "Equals") X(LeftBracket, "LeftBracket") X(RightBracket, "RightBracket") \
    X(Backslash, "Backslash") X(Semicolon, "Semicolon") X(Quote, "Quote") X(BackQuote, "BackQuote")     \
    X(Comma, "Comma") X(Period, "Period") X(Slash, "Slash") X(CapsLock, "CapsLock")                     \
    X(Keypad0, "Keypad0") X(Keypad1, "Keypad1") X(Keypad2, "Keypad2") X(Keypad3, "Keypad3")             \
    X(Keypad4, "Keypad4") X(Keypad5, "Keypad5") X(Keypad6, "Keypad6") X(Keypad7, "Keypad7")             \
    X(Keypad8, "Keypad8") X(Keypad9, "Keypad9") X(KeypadEnter, "KeypadEnter")                           \
    X(Mouse0, "Mouse0") X(Mouse1, "Mouse1") X(Mouse2, "Mouse2") X(Mouse3, "Mouse3") X(Mouse4, "Mouse4") \
    X(PadA, "PadA") X(PadB, "PadB") X(PadX, "PadX") X(PadY, "PadY") X(PadBack, "PadBack")               \
    X(PadStart, "PadStart") X(PadLeftShoulder, "PadLeftShoulder") X(PadRightShoulder, "PadRightShoulder") \
    X(PadLeftTrigger, "PadLeftTrigger") X(PadRightTrigger, "PadRightTrigger")                           \
    X(PadLeftStick, "PadLeftStick") X(PadRightStick, "PadRightStick") X(PadUp, "PadUp")                 \
    X(PadDown, "PadDown") X(PadLeft, "PadLeft") X(PadRight, "PadRight")

enum class Key : std::uint16_t {
#define ST_INPUT_KEY_ENUM(id, name) id,
    ST_INPUT_KEYS(ST_INPUT_KEY_ENUM)
#undef ST_INPUT_KEY_ENUM
};

inline constexpr std::size_t kKeyCount = std::size_t(Key::PadRight) + 1;
inline constexpr int kMouseButtonCount = 5;

std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);  // case-insensitive

// Mouse buttons are keys too, so a key map can bind "Mouse0" next to "LeftControl".
bool IsMouseButton(Key key);
std::optional<Key> MouseButtonKey(int button);  // 0 left, 1 right, 2 middle, 3, 4
bool IsPadButton(Key key);

// The game controller's analog sticks, each axis -1..1 with y positive upward.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY };
inline constexpr std::size_t kPadAxisCount = 4;
std::string_view PadAxisName(PadAxis axis);                  // "PadLeftX", "PadLeftY", ...
std::optional<PadAxis> PadAxisFromName(std::string_view name);  // case-insensitive

}  // namespace st
