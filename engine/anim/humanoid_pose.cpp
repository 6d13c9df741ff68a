/*
 * Holds the humanoid's states, joints and shapes, and hands them to the shared rig code for
 * posing. One table, kStates, is the source of two others built at compile time: hashes with pose
 * functions for posing, and names with timings for the players. EvaluateHumanoidPose() passes a
 * pose input and the rig to EvaluateRig(). Since the pose table and the timing table come from the
 * same rows, a state with a pose here also has a length and a loop flag.
 */
#include "engine/anim/humanoid_pose.h"

#include <array>

#include "engine/anim/humanoid_poses.h"

namespace st {
namespace {

using namespace pose;
using namespace pose::humanoid;
using K = PrimitiveKind;
using C = ColorSlot;
using P = HumanoidPart;
using glm::vec3;

// One state: the pose function that draws it, and the seconds per cycle and loop flag it plays
// with when a scene gives only its name.
struct StateRow {
    std::string_view name;
    PoseFn fn;
    float length_seconds;
    bool loop;
};

// Adding a state takes one row; the array size and both derived tables follow. Spelling and case
// matter, since Animator compares names exactly: "Gun_Run" but "Gun_walk". Rows may share a pose
// function and still differ in timing: "Greet" and "Cute1" both use Greet over 1.2 seconds, but
// only the first loops. Keep names unique, because lookups by name stop at the first match.
constexpr std::array kStates{
    StateRow{"Idle", Idle, 2.0f, true},          StateRow{"Walk", Walk, 1.0f, true},
    StateRow{"Run", Run, 0.7f, true},            StateRow{"Sit", Sit, 3.0f, true},
    StateRow{"Typing", Typing, 0.5f, true},      StateRow{"Crawl", Crawl, 1.2f, true},
    StateRow{"Swim01", Swim, 1.4f, true},        StateRow{"Guard", Guard, 1.0f, true},
    StateRow{"Kick", Kick, 1.0f, false},         StateRow{"Attack", Attack, 0.8f, false},
    StateRow{"Shoot", Shoot, 0.5f, false},       StateRow{"Idle_Aim", IdleAim, 2.0f, true},
    StateRow{"Damage", Damage, 0.6f, false},     StateRow{"Down", Down, 1.2f, false},
    StateRow{"Die", Die, 1.5f, false},           StateRow{"Greet", Greet, 1.2f, true},
    StateRow{"Greet_01", Bow, 1.6f, false},      StateRow{"ShakeHand", ShakeHand, 1.0f, true},
    StateRow{"HandsShake", HandsShake, 1.0f, true}, StateRow{"Kiss", Kiss, 2.0f, true},
    StateRow{"Hug", Hug, 2.0f, true},            StateRow{"Refuse", Refuse, 1.0f, true},
    StateRow{"Refuse_01", CrossArms, 2.0f, true}, StateRow{"Gun_Run", GunRun, 0.7f, true},
    StateRow{"Gun_walk", GunWalk, 1.0f, true},   StateRow{"Gun_Shot", GunShot, 0.5f, false},
    StateRow{"Rifle_Run", RifleRun, 0.7f, true}, StateRow{"Rifle_walk", RifleWalk, 1.0f, true},
    StateRow{"Rifle_Shoot", RifleShoot, 0.5f, false}, StateRow{"RPG_Run", LauncherRun, 0.7f, true},
    StateRow{"RPG_walk", LauncherWalk, 1.0f, true}, StateRow{"RPG_Shoot", LauncherShoot, 0.6f, false},
    // The demonstration character's states: two idles, its locomotion and its cute wave.
    StateRow{"Idle_A", Idle, 2.0f, true},        StateRow{"Idle_C", CrossArms, 2.0f, true},
    StateRow{"Locomotion", Run, 0.7f, true},     StateRow{"Cute1", Greet, 1.2f, false},
    // The drag pad's clips: standing and walking forward.
    StateRow{"standing", Idle, 2.0f, true},      StateRow{"forward", Walk, 1.0f, true},
};

// Hashing happens at compile time, so AnimHash has to stay usable in constant expressions. Entries
// keep the order of kStates: "Walk" is row 1 and so entry 1. They are not sorted by hash.
constexpr auto kPoseEntries = [] {
    std::array<PoseEntry, kStates.size()> entries{};
    for (std::size_t i = 0; i < kStates.size(); ++i) entries[i] = {AnimHash(kStates[i].name), kStates[i].fn};
    return entries;
}();

// The timing half of the same rows, in the same order; "Kick" becomes 1 second without looping.
// The names are views of string literals, so they stay valid for the whole run.
constexpr auto kClipDefaults = [] {
    std::array<AnimClipDefaults, kStates.size()> clips{};
    for (std::size_t i = 0; i < kStates.size(); ++i) {
        clips[i] = {kStates[i].name, kStates[i].length_seconds, kStates[i].loop};
    }
    return clips;
}();

// Rest pose: standing, arms hanging, facing +Z. Right-side joints mirror the left ones in x.
constexpr std::array<RigJoint, kJointCount> kJoints{{
    {-1, {0.0f, kHipHeight, 0.0f}},  // pelvis
    {kPelvis, {0.0f, 0.08f, 0.0f}},   // spine, at the waist
    {kSpine, {0.0f, 0.49f, 0.0f}},    // head, at the base of the neck
    {kSpine, {0.2f, 0.42f, 0.0f}},    {kShoulderL, {0.0f, -0.28f, 0.0f}}, {kElbowL, {0.0f, -0.25f, 0.0f}},
    {kSpine, {-0.2f, 0.42f, 0.0f}},   {kShoulderR, {0.0f, -0.28f, 0.0f}}, {kElbowR, {0.0f, -0.25f, 0.0f}},
    {kPelvis, {0.095f, 0.0f, 0.0f}},  {kHipL, {0.0f, -0.42f, 0.0f}},      {kKneeL, {0.0f, -0.42f, 0.0f}},
    {kPelvis, {-0.095f, 0.0f, 0.0f}}, {kHipR, {0.0f, -0.42f, 0.0f}},      {kKneeR, {0.0f, -0.42f, 0.0f}},
}};

// Lets the shape table below use the part enum directly and leave out the rotation and prop that
// most shapes lack. Positions are offsets from the joint, so a shape follows it. Taking size as
// full extents, the upper arm is centred 0.13 below the shoulder and 0.31 long, reaching from
// 0.025 above it to 0.285 below. The elbow sits 0.28 below, so the capsule covers both joints and
// leaves no gap when the arm bends.
RigShape Shape(int joint, K kind, C slot, P part, vec3 center, vec3 size, vec3 rotation = vec3(0.0f),
               std::uint8_t prop = kNoProp) {
    return MakeShape(joint, kind, slot, static_cast<std::uint8_t>(part), center, size, rotation, prop);
}

// Shapes and rig are built on the first call and shared by later ones; the language makes that
// first call safe from several threads. The pistol and rifle hang from the right wrist and swing
// with the hand. The launcher hangs from the spine instead, near the right shoulder, so arm
// movement does not turn it; its 90 degree turn about x lays the cylinder's long y axis along z,
// the way the figure faces.
const Rig& HumanoidRig() {
    static const std::array shapes{
        Shape(kPelvis, K::Box, C::Bottom, P::Pelvis, {0.0f, 0.04f, 0.0f}, {0.31f, 0.2f, 0.19f}),
        Shape(kSpine, K::Box, C::Top, P::Torso, {0.0f, 0.25f, 0.0f}, {0.34f, 0.46f, 0.2f}),
        Shape(kSpine, K::Box, C::Accent, P::Tie, {0.0f, 0.34f, 0.102f}, {0.05f, 0.2f, 0.02f}),
        Shape(kHead, K::Cylinder, C::Skin, P::Neck, {0.0f, 0.02f, 0.0f}, {0.09f, 0.08f, 0.09f}),
        Shape(kHead, K::Sphere, C::Skin, P::Head, {0.0f, 0.12f, 0.01f}, {0.23f, 0.24f, 0.23f}),
        Shape(kHead, K::Sphere, C::Hair, P::Hair, {0.0f, 0.15f, -0.02f}, {0.25f, 0.21f, 0.25f}),
        Shape(kShoulderL, K::Capsule, C::Top, P::UpperArmLeft, {0.0f, -0.13f, 0.0f}, {0.09f, 0.31f, 0.09f}),
        Shape(kElbowL, K::Capsule, C::Top, P::LowerArmLeft, {0.0f, -0.12f, 0.0f}, {0.075f, 0.28f, 0.075f}),
        Shape(kWristL, K::Sphere, C::Skin, P::HandLeft, {0.0f, -0.05f, 0.0f}, {0.08f, 0.1f, 0.06f}),
        Shape(kShoulderR, K::Capsule, C::Top, P::UpperArmRight, {0.0f, -0.13f, 0.0f}, {0.09f, 0.31f, 0.09f}),
        Shape(kElbowR, K::Capsule, C::Top, P::LowerArmRight, {0.0f, -0.12f, 0.0f}, {0.075f, 0.28f, 0.075f}),
        Shape(kWristR, K::Sphere, C::Skin, P::HandRight, {0.0f, -0.05f, 0.0f}, {0.08f, 0.1f, 0.06f}),
        Shape(kHipL, K::Capsule, C::Bottom, P::UpperLegLeft, {0.0f, -0.2f, 0.0f}, {0.13f, 0.46f, 0.13f}),
        Shape(kKneeL, K::Capsule, C::Bottom, P::LowerLegLeft, {0.0f, -0.2f, 0.0f}, {0.1f, 0.44f, 0.1f}),
        Shape(kAnkleL, K::Box, C::Shoes, P::FootLeft, {0.0f, -0.035f, 0.05f}, {0.1f, 0.07f, 0.24f}),
        Shape(kHipR, K::Capsule, C::Bottom, P::UpperLegRight, {0.0f, -0.2f, 0.0f}, {0.13f, 0.46f, 0.13f}),
        Shape(kKneeR, K::Capsule, C::Bottom, P::LowerLegRight, {0.0f, -0.2f, 0.0f}, {0.1f, 0.44f, 0.1f}),
        Shape(kAnkleR, K::Box, C::Shoes, P::FootRight, {0.0f, -0.035f, 0.05f}, {0.1f, 0.07f, 0.24f}),
        // Held props: the pistol and the rifle lie along the right forearm, past the hand.
        Shape(kWristR, K::Box, C::Accent, P::Prop, {0.0f, -0.11f, 0.0f}, {0.035f, 0.16f, 0.055f}, vec3(0.0f), kPistol),
        Shape(kWristR, K::Box, C::Accent, P::Prop, {0.0f, -0.12f, 0.0f}, {0.05f, 0.9f, 0.08f}, vec3(0.0f), kRifle),
        Shape(kSpine, K::Cylinder, C::Accent, P::Prop, {-0.17f, 0.53f, 0.12f}, {0.11f, 1.0f, 0.11f},
              vec3(90.0f, 0.0f, 0.0f), kLauncher),
    };
    // Built after shapes because it takes them as input. Joint numbers in the shapes and in the
    // pose functions are positions in kJoints, so reordering the joints means changing the joint
    // constants too.
    static const Rig rig{kJoints, shapes, kPoseEntries, Idle, kHumanoidMaxParts};
    return rig;
}

}  // namespace

// The input names states by hash, so it can come from a state machine or a clip player alike, as
// long as the hashes were made with AnimHash.
std::size_t EvaluateHumanoidPose(const AnimPoseInput& input, std::span<PosePart> out) {
    return EvaluateRig(HumanoidRig(), input, out);
}

// Compares hashes rather than text, as a pose input carries only the hash. The scan is linear over
// a few dozen entries.
bool HasHumanoidPose(std::string_view state) {
    const std::uint32_t hash = AnimHash(state);
    for (const PoseEntry& entry : kPoseEntries) {
        if (entry.state == hash) return true;
    }
    return false;
}

// The span views static data, so callers may keep pointers into it, as Animator's clip lookup does
// for the length of a build.
std::span<const AnimClipDefaults> HumanoidClipDefaults() { return kClipDefaults; }

}  // namespace st
