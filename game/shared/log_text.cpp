/*
 * Formats floats and vectors as text for the log.
 */
#include "game/shared/log_text.h"

#include <charconv>

namespace st::game {

std::string LogNumber(float value) {
    char buffer[32];
    // The shortest form of a float fits easily in 32 characters; no terminator is written, so the
    // end pointer sets the length.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string LogVector(const Vec2& v) { return "(" + LogNumber(v.x) + ", " + LogNumber(v.y) + ")"; }

std::string LogVector(const Vec3& v) {
    return "(" + LogNumber(v.x) + ", " + LogNumber(v.y) + ", " + LogNumber(v.z) + ")";
}

}  // namespace st::game
