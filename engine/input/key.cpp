/*
 * Translates keys and stick axes to and from their names. Values index the name tables directly,
 * while names are found by a linear scan that ignores case. The key names expand from the same
 * list as the Key enum, which keeps the two in step.
 */
#include "engine/input/key.h"

#include <array>
#include <cctype>

namespace st {
namespace {

constexpr std::array<std::string_view, kKeyCount> kNames = {
#define ST_INPUT_KEY_NAME(id, name) name,
    ST_INPUT_KEYS(ST_INPUT_KEY_NAME)
#undef ST_INPUT_KEY_NAME
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // may be; hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const auto index = std::size_t(key);
    return index < kKeyCount ? kNames[index] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (EqualsIgnoringCase(kNames[i], name)) return Key(i);
    }
    return std::nullopt;
}

// Both range tests rely on the mouse buttons and the pad buttons each being contiguous in
// ST_INPUT_KEYS.
bool IsMouseButton(Key key) { return key >= Key::Mouse0 && key <= Key::Mouse4; }
bool IsPadButton(Key key) { return key >= Key::PadA && key <= Key::PadRight; }

namespace {
// The order must match the PadAxis enum, since the position is the value.
constexpr std::array<std::string_view, kPadAxisCount> kPadAxisNames = {"PadLeftX", "PadLeftY", "PadRightX", "PadRightY"};
}  // namespace

std::string_view PadAxisName(PadAxis axis) {
    const auto index = std::size_t(axis);
    return index < kPadAxisCount ? kPadAxisNames[index] : std::string_view("?");
}

std::optional<PadAxis> PadAxisFromName(std::string_view name) {
    for (std::size_t i = 0; i < kPadAxisCount; ++i)
        if (EqualsIgnoringCase(kPadAxisNames[i], name)) return PadAxis(i);
    return std::nullopt;
}

std::optional<Key> MouseButtonKey(int button) {
    if (button < 0 || button >= kMouseButtonCount) return std::nullopt;
    return Key(int(Key::Mouse0) + button);
}

}  // namespace st
