#pragma once
// Stable 32-bit hashes of animation state names.
//
// The hash is CRC-32 (IEEE 802.3: reflected, polynomial 0xEDB88320, initial value and final
// xor 0xFFFFFFFF) of the UTF-8 bytes of the name, the same function zlib's crc32() computes.
// It is constexpr, so game code can hash the names it compares against once, at compile time:
//     constexpr std::uint32_t kLocomotion = st::AnimHash("Base Layer.Locomotion");
// A state's full-path hash is the hash of "<layer>.<name>"; its short-name hash is the hash
// of "<name>" alone.
#include <cstdint>
#include <string_view>

namespace st {

// Continues a CRC-32 over more bytes; start from kAnimHashSeed and finish with AnimHashFinish.
inline constexpr std::uint32_t kAnimHashSeed = 0xFFFFFFFFu;

constexpr std::uint32_t AnimHashUpdate(std::uint32_t crc, std::string_view bytes) {
    for (const char ch : bytes) {
        crc ^= static_cast<std::uint8_t>(ch);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc;
}

constexpr std::uint32_t AnimHashFinish(std::uint32_t crc) { return ~crc; }

constexpr std::uint32_t AnimHash(std::string_view name) {
    return AnimHashFinish(AnimHashUpdate(kAnimHashSeed, name));
}

// Hash of "<layer>.<name>" without building the joined string.
constexpr std::uint32_t AnimFullPathHash(std::string_view layer, std::string_view name) {
    std::uint32_t crc = AnimHashUpdate(kAnimHashSeed, layer);
    crc = AnimHashUpdate(crc, ".");
    return AnimHashFinish(AnimHashUpdate(crc, name));
}

}  // namespace st
