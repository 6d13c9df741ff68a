#pragma once
// Handle of an agent in a NavCrowd: a slot index and the slot's generation, so an id kept after
// Remove never reaches the agent that reuses the slot. Zero is never a valid id.
#include <compare>
#include <cstdint>

namespace st::nav {

struct AgentId {
    std::uint32_t value = 0;

    bool valid() const { return value != 0; }
    std::uint32_t slot() const { return value & 0xffffu; }
    std::uint16_t generation() const { return static_cast<std::uint16_t>(value >> 16); }
    static AgentId Make(std::uint32_t slot, std::uint16_t generation) {
        return AgentId{std::uint32_t{generation} << 16 | (slot & 0xffffu)};
    }
    auto operator<=>(const AgentId&) const = default;
};

}  // namespace st::nav
