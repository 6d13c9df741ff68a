#pragma once
// The procedural humanoid: 18 primitives (plus a held weapon in the weapon states) posed from
// an animation state, its phase and the cross-fade from the previous state.
//
// States with a pose: Idle, Walk, Run, Sit, Typing, Crawl, Swim01, Guard, Kick, Attack, Shoot,
// Idle_Aim, Damage, Down, Die, Greet, Greet_01, ShakeHand, HandsShake, Kiss, Hug, Refuse,
// Refuse_01, Gun_Run, Gun_walk, Gun_Shot, Rifle_Run, Rifle_walk, Rifle_Shoot, RPG_Run,
// RPG_walk, RPG_Shoot, and the demonstration character's Idle_A, Idle_C, Locomotion and Cute1.
// Any other state is posed as Idle. Shoot, Idle_Aim and the Gun states
// hold a pistol, the Rifle states a rifle, the RPG states a launcher on the right shoulder
// (HumanoidPart::Prop, colour slot Accent).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/anim/anim_pose_input.h"
#include "engine/anim/pose_clips.h"
#include "engine/anim/pose_part.h"

namespace st {

enum class HumanoidPart : std::uint8_t {
    Pelvis, Torso, Tie, Neck, Head, Hair,
    UpperArmLeft, LowerArmLeft, HandLeft, UpperArmRight, LowerArmRight, HandRight,
    UpperLegLeft, LowerLegLeft, FootLeft, UpperLegRight, LowerLegRight, FootRight,
    Prop,
};

// The most parts one pose writes; the output buffer must hold at least this many.
inline constexpr std::size_t kHumanoidMaxParts = 19;
inline constexpr float kHumanoidHeight = 1.72f;

// Writes the pose into out and returns the number of parts (0 if out is too small).
std::size_t EvaluateHumanoidPose(const AnimPoseInput& input, std::span<PosePart> out);
bool HasHumanoidPose(std::string_view state);  // false: the state is posed as Idle
std::span<const AnimClipDefaults> HumanoidClipDefaults();

}  // namespace st
