#pragma once
// The procedural four-legged model for cats and animals: body, head with ears and nose, four
// two-part legs and a two-part tail, posed like the humanoid (see humanoid_pose.h).
//
// States with a pose: the cat states A_idle, A_walk, A_play, A_cry, B_idle (sitting), C_idle
// (lying), D_idle (grooming) and E_idle (stretching), and for animals played by the person
// states Idle, Walk, Run, Sit, Attack, Damage, Die and Down. Any other state is posed as A_idle.
// Colour slots: Skin for the fur, Hair for the ears and tail, Accent for the nose.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/anim/anim_pose_input.h"
#include "engine/anim/pose_clips.h"
#include "engine/anim/pose_part.h"

namespace st {

enum class QuadrupedPart : std::uint8_t {
    Body, Head, EarLeft, EarRight, Nose,
    UpperLegFrontLeft, LowerLegFrontLeft, UpperLegFrontRight, LowerLegFrontRight,
    UpperLegBackLeft, LowerLegBackLeft, UpperLegBackRight, LowerLegBackRight,
    TailBase, TailTip,
};

inline constexpr std::size_t kQuadrupedMaxParts = 15;
inline constexpr float kQuadrupedLength = 0.5f;  // nose to rump, without the tail

std::size_t EvaluateQuadrupedPose(const AnimPoseInput& input, std::span<PosePart> out);
bool HasQuadrupedPose(std::string_view state);  // false: the state is posed as A_idle
std::span<const AnimClipDefaults> QuadrupedClipDefaults();

}  // namespace st
