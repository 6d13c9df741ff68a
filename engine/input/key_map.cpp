/*
 * Parses a table of strings into a key map and supplies the default table. ParseKeyMap checks each
 * row's name, then ParseRow splits the bindings at commas and each key item at its slash. A row
 * joins the map only once it has parsed completely, and the first failure abandons the map.
 */
#include "engine/input/key_map.h"

namespace st {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Empty parts are kept, so there is at least one part even for an empty string: "A,,D" gives "A",
// "" and "D". ParseRow depends on this to refuse stray commas.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find(separator, start);
        parts.push_back(Trim(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// Unlike key and stick names, these words must match in case: "mousex" is not a mouse source and
// ends up refused as an unknown key.
std::optional<AxisSource> MouseSource(std::string_view word) {
    if (word == "MouseX") return AxisSource::MouseX;
    if (word == "MouseY") return AxisSource::MouseY;
    if (word == "MouseWheel") return AxisSource::MouseWheel;
    return std::nullopt;
}

// Fills *out as it goes, so after a false return it may hold part of the row and must be dropped.
// Each item is tried as a stick axis, then as a mouse source, and last as a key or key pair.
bool ParseRow(const std::string& name, const std::string& bindings, AxisBinding* out, std::string* why) {
    out->name = name;
    const std::vector<std::string_view> items = Split(bindings, ',');
    bool has_keys = false;
    for (std::string_view item : items) {
        if (item.empty()) {
            *why = "an empty binding";
            return false;
        }
        if (auto pad = PadAxisFromName(item)) {
            // AxisBinding has room for a single stick axis, so a second one is refused rather than
            // overwriting the first.
            if (out->pad) {
                *why = "more than one controller axis";
                return false;
            }
            out->pad = *pad;
            has_keys = true;
            continue;
        }
        if (auto source = MouseSource(item)) {
            // Refused wherever it stands in the row: both "MouseX, A" and "A, MouseX" fail here.
            if (items.size() != 1) {
                *why = "'" + std::string(item) + "' must be the row's only binding";
                return false;
            }
            out->source = *source;
            return true;
        }
        const std::vector<std::string_view> pair = Split(item, '/');
        if (pair.size() > 2) {
            *why = "'" + std::string(item) + "' has more than one '/'";
            return false;
        }
        std::vector<Key> keys;
        for (std::string_view word : pair) {
            // A missing side of a pair fails here as well: "/D" splits into "" and "D", and no key
            // has an empty name.
            const auto key = KeyFromName(word);
            if (!key) {
                *why = "unknown key '" + std::string(word) + "'";
                return false;
            }
            keys.push_back(*key);
        }
        // "A/D" puts A in negative and D in positive; a lone "Space" has one entry, so back()
        // makes it positive. Alternatives accumulate over the items: "A/D, Left/Right" gives
        // negative A, Left and positive D, Right.
        if (keys.size() == 2) out->negative.push_back(keys[0]);
        out->positive.push_back(keys.back());
        has_keys = true;
    }
    if (!has_keys) {
        *why = "no binding";
        return false;
    }
    return true;
}

}  // namespace

const AxisBinding* KeyMap::Find(std::string_view name) const {
    for (const AxisBinding& axis : axes) {
        if (axis.name == name) return &axis;
    }
    return nullptr;
}

std::optional<KeyMap> ParseKeyMap(const KeyMapTable& table, std::string* error) {
    KeyMap map;
    for (const auto& [name, bindings] : table) {
        std::string why;
        if (name.empty()) {
            why = "a row without a name";
        } else if (map.Find(name)) {
            // Find looks through the rows parsed so far, so the error names the later of the two
            // rows. The comparison is exact: "jump" and "Jump" can coexist.
            why = "the name is used twice";
        } else {
            AxisBinding axis;
            if (ParseRow(name, bindings, &axis, &why)) {
                map.axes.push_back(std::move(axis));
                continue;
            }
        }
        if (error) *error = "key map row '" + name + "' = '" + bindings + "': " + why;
        return std::nullopt;
    }
    return map;
}

const KeyMapTable& DefaultKeyMapTable() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const KeyMapTable table = {
        {"Horizontal", "A/D, Left/Right, PadLeftX"},
        {"Vertical", "S/W, Down/Up, PadLeftY"},
        {"Mouse X", "MouseX"},
        {"Mouse Y", "MouseY"},
        {"Mouse ScrollWheel", "MouseWheel"},
        {"Jump", "Space"},
        {"Fire1", "Mouse0, LeftControl"},
        {"Fire2", "Mouse1, LeftAlt"},
        {"Run", "LeftShift"},
        {"Submit", "Return, PadA, PadStart"},
        {"Previous", "Left, PadLeft, PadLeftShoulder"},
        {"Next", "Right, PadRight, PadRightShoulder"},
        {"Focus Up", "PadUp"},
        {"Focus Down", "PadDown"},
        {"Focus Left", "PadLeft"},
        {"Focus Right", "PadRight"},
        {"Focus Press", "PadA"},
        {"Cancel", "Escape, PadStart, PadBack"},
        {"Turn X", "PadRightX"},
        {"Turn Y", "PadRightY"},
        {"Button A", "PadA"},
        {"Button B", "PadB"},
        {"Button X", "PadX"},
        {"Button Y", "PadY"},
        {"Shoot", "PadRightShoulder, PadRightTrigger"},
        {"Menu", "PadStart"},
        {"Command", "PadBack"},
        {"Orbit", "Mouse1"},
    };
    return table;
}

KeyMap DefaultKeyMap() {
    std::string error;
    auto map = ParseKeyMap(DefaultKeyMapTable(), &error);
    return map ? std::move(*map) : KeyMap{};  // the default table is known to parse
}

}  // namespace st
