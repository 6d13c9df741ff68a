/*
 * Describes the four-legged model as constant tables and hands them to the shared rig code. One
 * state table feeds both the hashed pose lookup and the clip defaults, so the two can't drift
 * apart. The joints, the shapes and the pose lookup are bundled into a single Rig on first use,
 * and evaluating a pose passes that Rig on with the caller's input.
 */
#include "engine/anim/quadruped_pose.h"

#include <array>

#include "engine/anim/quadruped_poses.h"

namespace st {
namespace {

using namespace pose;
using namespace pose::quadruped;
using K = PrimitiveKind;
using C = ColorSlot;
using P = QuadrupedPart;
using glm::vec3;

// One state as written by hand; the tables below are derived from these rows, so a new state needs
// only a new row and its pose function.
struct StateRow {
    std::string_view name;
    PoseFn fn;
    float length_seconds;
    bool loop;
};

constexpr std::array kStates{
    StateRow{"A_idle", Stand, 2.0f, true},  StateRow{"A_walk", Walk, 1.0f, true},
    StateRow{"A_play", Play, 1.2f, true},   StateRow{"A_cry", Cry, 1.5f, true},
    StateRow{"B_idle", SitUp, 3.0f, true},  StateRow{"C_idle", Loaf, 3.0f, true},
    StateRow{"D_idle", Groom, 2.0f, true},  StateRow{"E_idle", Stretch, 3.0f, true},
    StateRow{"Idle", Stand, 2.0f, true},    StateRow{"Walk", Walk, 1.0f, true},
    StateRow{"Run", Run, 0.5f, true},       StateRow{"Sit", SitUp, 3.0f, true},
    StateRow{"Attack", Pounce, 0.8f, false}, StateRow{"Damage", Flinch, 0.6f, false},
    StateRow{"Die", FallOnSide, 1.2f, false}, StateRow{"Down", FallOnSide, 1.2f, false},
};

// Hashes the names at compile time. Lookups compare only these hashes, never the names, so two
// state names must not share a hash; the earlier row would win.
constexpr auto kPoseEntries = [] {
    std::array<PoseEntry, kStates.size()> entries{};
    for (std::size_t i = 0; i < kStates.size(); ++i) entries[i] = {AnimHash(kStates[i].name), kStates[i].fn};
    return entries;
}();

// Keeps the row order of kStates, with the pose function left out.
constexpr auto kClipDefaults = [] {
    std::array<AnimClipDefaults, kStates.size()> clips{};
    for (std::size_t i = 0; i < kStates.size(); ++i) {
        clips[i] = {kStates[i].name, kStates[i].length_seconds, kStates[i].loop};
    }
    return clips;
}();

// Rest pose: standing on four straight legs, facing +Z, the tail pointing straight up.
constexpr std::array<RigJoint, kJointCount> kJoints{{
    {-1, {0.0f, kBodyHeight, 0.0f}},
    {kBody, {0.0f, 0.05f, 0.2f}},
    {kBody, {0.055f, -0.04f, 0.16f}},   {kHipFL, {0.0f, -0.08f, 0.0f}},
    {kBody, {-0.055f, -0.04f, 0.16f}},  {kHipFR, {0.0f, -0.08f, 0.0f}},
    {kBody, {0.055f, -0.04f, -0.16f}},  {kHipBL, {0.0f, -0.08f, 0.0f}},
    {kBody, {-0.055f, -0.04f, -0.16f}}, {kHipBR, {0.0f, -0.08f, 0.0f}},
    {kBody, {0.0f, 0.05f, -0.2f}},      {kTailBase, {0.0f, 0.13f, 0.0f}},
}};

// Leaves the prop id at 0, so no shape of this model is ever hidden and a successful solve returns
// all 15 parts.
RigShape Shape(int joint, K kind, C slot, P part, vec3 center, vec3 size, vec3 rotation = vec3(0.0f)) {
    return MakeShape(joint, kind, slot, static_cast<std::uint8_t>(part), center, size, rotation);
}

// The shapes are built at run time on the first call, since MakeShape isn't constexpr. Both locals
// must stay static: the Rig holds only spans, and would point at dead storage if the array went
// out of scope.
const Rig& QuadrupedRig() {
    // Centers are in the joint's frame. In the rest pose a hip is at height 0.2 - 0.04 = 0.16 and
    // its knee at 0.16 - 0.08 = 0.08, so an upper leg centered at -0.04 sits midway between them.
    // The number of entries must match kQuadrupedMaxParts, which callers use to size their buffer;
    // a shape beyond it could be dropped.
    static const std::array shapes{
        Shape(kBody, K::Box, C::Skin, P::Body, {0.0f, 0.0f, 0.0f}, {0.17f, 0.15f, 0.42f}),
        Shape(kHead, K::Sphere, C::Skin, P::Head, {0.0f, 0.05f, 0.06f}, {0.15f, 0.13f, 0.14f}),
        Shape(kHead, K::Box, C::Hair, P::EarLeft, {0.045f, 0.12f, 0.05f}, {0.04f, 0.05f, 0.02f}, {0.0f, 0.0f, -15.0f}),
        Shape(kHead, K::Box, C::Hair, P::EarRight, {-0.045f, 0.12f, 0.05f}, {0.04f, 0.05f, 0.02f}, {0.0f, 0.0f, 15.0f}),
        Shape(kHead, K::Sphere, C::Accent, P::Nose, {0.0f, 0.03f, 0.13f}, {0.06f, 0.045f, 0.04f}),
        Shape(kHipFL, K::Capsule, C::Skin, P::UpperLegFrontLeft, {0.0f, -0.04f, 0.0f}, {0.05f, 0.1f, 0.05f}),
        Shape(kKneeFL, K::Capsule, C::Skin, P::LowerLegFrontLeft, {0.0f, -0.04f, 0.0f}, {0.042f, 0.095f, 0.042f}),
        Shape(kHipFR, K::Capsule, C::Skin, P::UpperLegFrontRight, {0.0f, -0.04f, 0.0f}, {0.05f, 0.1f, 0.05f}),
        Shape(kKneeFR, K::Capsule, C::Skin, P::LowerLegFrontRight, {0.0f, -0.04f, 0.0f}, {0.042f, 0.095f, 0.042f}),
        Shape(kHipBL, K::Capsule, C::Skin, P::UpperLegBackLeft, {0.0f, -0.04f, 0.0f}, {0.055f, 0.1f, 0.055f}),
        Shape(kKneeBL, K::Capsule, C::Skin, P::LowerLegBackLeft, {0.0f, -0.04f, 0.0f}, {0.042f, 0.095f, 0.042f}),
        Shape(kHipBR, K::Capsule, C::Skin, P::UpperLegBackRight, {0.0f, -0.04f, 0.0f}, {0.055f, 0.1f, 0.055f}),
        Shape(kKneeBR, K::Capsule, C::Skin, P::LowerLegBackRight, {0.0f, -0.04f, 0.0f}, {0.042f, 0.095f, 0.042f}),
        Shape(kTailBase, K::Capsule, C::Hair, P::TailBase, {0.0f, 0.065f, 0.0f}, {0.035f, 0.15f, 0.035f}),
        Shape(kTailTip, K::Capsule, C::Hair, P::TailTip, {0.0f, 0.06f, 0.0f}, {0.03f, 0.13f, 0.03f}),
    };
    static const Rig rig{kJoints, shapes, kPoseEntries, Stand, kQuadrupedMaxParts};
    return rig;
}

}  // namespace

// Returns 0 and writes nothing when out has room for fewer than kQuadrupedMaxParts parts, even if
// the caller wants only some of them.
std::size_t EvaluateQuadrupedPose(const AnimPoseInput& input, std::span<PosePart> out) {
    return EvaluateRig(QuadrupedRig(), input, out);
}

bool HasQuadrupedPose(std::string_view state) {
    // Searches the same entries as FindPose, so a true result means the rig has its own function
    // for the state and won't use the fallback.
    const std::uint32_t hash = AnimHash(state);
    for (const PoseEntry& entry : kPoseEntries) {
        if (entry.state == hash) return true;
    }
    return false;
}

// The span views a compile-time table, so it stays valid for the whole run.
std::span<const AnimClipDefaults> QuadrupedClipDefaults() { return kClipDefaults; }

}  // namespace st
