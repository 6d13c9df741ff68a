/*
 * Builds each fault's message in a string and throws it, leaving out a null or empty label or
 * type: ThrowIndex("slots", 5, 3) gives "index 5 outside 'slots' of size 3".
 */
#include "engine/core/fault.h"

namespace st {

void ThrowMissing(const char* label, const char* type) {
    std::string what = "missing reference";
    if (label && *label) what += std::string(" '") + label + "'";
    if (type && *type) what += std::string(" (") + type + ")";
    throw MissingReference(what);
}

void ThrowIndex(const char* label, long long index, std::size_t size) {
    std::string what = "index " + std::to_string(index) + " outside";
    if (label && *label) what += std::string(" '") + label + "'";
    what += " of size " + std::to_string(size);
    throw IndexOutOfRange(what);
}

}  // namespace st
