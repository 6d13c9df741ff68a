/*
 * Lays the settings' axes and buttons over a copy of the default key map. ReadKeys resolves the
 * key names of each entry into a row, and Put merges that row by name. Axes are merged before
 * buttons, so a button sharing an axis's name replaces it. The first bad entry discards the whole
 * local map.
 */
#include "engine/input/input_settings.h"

namespace st {
namespace {

bool ReadKeys(const std::vector<std::string>& names, const std::string& path, std::vector<Key>& out, std::string* error) {
    for (const std::string& name : names) {
        const auto key = KeyFromName(name);
        if (!key) {
            if (error) *error = "settings " + path + ": unknown key '" + name + "'";
            return false;
        }
        out.push_back(*key);
    }
    return true;
}

// Replaces the whole row, not its separate bindings: a "Horizontal" entry that lists only keys
// drops the default PadLeftX too. A replaced row keeps its place in the order.
void Put(KeyMap& map, AxisBinding row) {
    for (AxisBinding& existing : map.axes) {
        if (existing.name == row.name) {
            existing = std::move(row);
            return;
        }
    }
    map.axes.push_back(std::move(row));
}

}  // namespace

std::optional<KeyMap> KeyMapFromSettings(const platform::InputMap& settings, std::string* error) {
    KeyMap map = DefaultKeyMap();
    for (const auto& [name, keys] : settings.axes) {
        const std::string path = "input.axes." + name;
        // The source stays AxisSource::Keys, so an entry named "Mouse X" turns that mouse axis
        // into a key axis.
        AxisBinding row;
        row.name = name;
        if (!ReadKeys(keys.negative, path + ".negative", row.negative, error) ||
            !ReadKeys(keys.positive, path + ".positive", row.positive, error))
            return std::nullopt;
        if (!keys.pad.empty()) {
            row.pad = PadAxisFromName(keys.pad);
            if (!row.pad) {
                if (error) *error = "settings " + path + ".pad: unknown controller axis '" + keys.pad + "'";
                return std::nullopt;
            }
        }
        // A stick alone is enough for an axis, so this test has to follow the lookup of the pad
        // name.
        if (row.negative.empty() && row.positive.empty() && !row.pad) {
            if (error) *error = "settings " + path + ": no keys";
            return std::nullopt;
        }
        Put(map, std::move(row));
    }
    for (const auto& [name, keys] : settings.buttons) {
        const std::string path = "input.buttons." + name;
        AxisBinding row;
        row.name = name;
        if (!ReadKeys(keys, path, row.positive, error)) return std::nullopt;
        if (row.positive.empty()) {
            if (error) *error = "settings " + path + ": no keys";
            return std::nullopt;
        }
        Put(map, std::move(row));
    }
    return map;
}

}  // namespace st
