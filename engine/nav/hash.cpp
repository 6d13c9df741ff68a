/*
 * Folds bytes one at a time into a running state, so the order of calls matters; wider values are
 * split into bytes first.
 */
#include "engine/nav/hash.h"

#include <bit>

namespace st::nav {

void Fnv1a64::Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint64_t h = state_;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    state_ = h;
}

void Fnv1a64::U32(std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    Bytes(b, sizeof b);
}

void Fnv1a64::U64(std::uint64_t v) {
    U32(static_cast<std::uint32_t>(v));
    U32(static_cast<std::uint32_t>(v >> 32));
}

void Fnv1a64::F32(float v) {
    // -0 compares equal to 0 and is replaced by +0; their sign bits would otherwise give equal
    // inputs different hashes.
    if (v == 0.0f) v = 0.0f;
    U32(std::bit_cast<std::uint32_t>(v));
}

}  // namespace st::nav
