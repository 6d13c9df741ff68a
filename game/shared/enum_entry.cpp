/*
 * Linear searches of a name table in both directions, where the first matching entry wins.
 */
#include "game/shared/enum_entry.h"

namespace st::game {

const char* FindEnumName(std::span<const EnumEntry> table, std::int32_t value) {
    for (const EnumEntry& entry : table) {
        if (entry.value == value) return entry.name;
    }
    return nullptr;
}

std::optional<std::int32_t> FindEnumValue(std::span<const EnumEntry> table, std::string_view name) {
    for (const EnumEntry& entry : table) {
        // Entries without a name are skipped, since comparing a string view with a null pointer is
        // undefined.
        if (entry.name != nullptr && name == entry.name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace st::game
