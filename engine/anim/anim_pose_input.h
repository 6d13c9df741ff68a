#pragma once
// What a procedural pose needs from a player: the state fading out and the one fading in,
// each with its phase, and the weight of the second. Outside a fade both name the playing
// state and blend is 1. States are given by their short-name hash (st::AnimHash of the name).
#include <cstdint>
#include <string_view>

#include "engine/anim/anim_hash.h"

namespace st {

struct AnimPoseInput {
    std::uint32_t from_state = 0;
    float from_phase = 0.0f;  // in [0, 1]
    std::uint32_t to_state = 0;
    float to_phase = 0.0f;    // in [0, 1]
    float blend = 1.0f;       // 0 shows `from`, 1 shows `to`
};

// One state at one phase, no fade.
constexpr AnimPoseInput SingleStatePose(std::string_view state, float phase) {
    const std::uint32_t hash = AnimHash(state);
    return {hash, phase, hash, phase, 1.0f};
}

}  // namespace st
