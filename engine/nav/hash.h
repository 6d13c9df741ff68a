#pragma once
// FNV-1a, 64 bits: the bake key and the cache checksum. Not cryptographic; it tells apart inputs
// and catches damaged files. Multi-byte values are fed little-endian so keys match across builds.
#include <cstddef>
#include <cstdint>
#include <span>

namespace st::nav {

class Fnv1a64 {
public:
    void Bytes(const void* data, std::size_t size);
    void Bytes(std::span<const std::uint8_t> bytes) { Bytes(bytes.data(), bytes.size()); }
    void U8(std::uint8_t v) { Bytes(&v, 1); }
    void U32(std::uint32_t v);
    void U64(std::uint64_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v);  // by bit pattern, with -0 folded into +0

    std::uint64_t Value() const { return state_; }

private:
    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

}  // namespace st::nav
