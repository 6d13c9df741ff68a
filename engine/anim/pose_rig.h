#pragma once
// The machinery shared by the procedural characters: a small joint hierarchy, primitives
// fixed to joints, per-state pose functions that set joint angles, and the forward pass that
// turns a (blended) pose into PosePart matrices. Nothing here allocates.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <span>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/anim_pose_input.h"
#include "engine/anim/pose_part.h"

namespace st::pose {

inline constexpr std::size_t kMaxJoints = 16;

// Degrees. The joint turns by R = Rx(pitch) * Rz(roll) * Ry(yaw) in its parent's frame:
// yaw twists about the segment's own axis first, roll swings it sideways, pitch swings it
// forward or back. A positive pitch tips an upward segment forward and a hanging one backward.
struct JointAngles {
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
};

struct RigPose {
    glm::vec3 root_offset{0.0f};  // moves the root joint from its rest place, model units
    std::array<JointAngles, kMaxJoints> joints{};
    std::uint8_t prop = 0;  // which held prop shapes show; 0 none
};

struct RigJoint {
    std::int8_t parent = -1;  // -1 for the root, else an earlier joint
    glm::vec3 offset{0.0f};   // rest position in the parent's frame (the model for the root)
};

// A unit primitive fixed to a joint: scaled by `size`, turned by `rotation`, moved to `center`.
struct RigShape {
    std::int8_t joint = 0;
    PrimitiveKind kind = PrimitiveKind::Box;
    ColorSlot slot = ColorSlot::Skin;
    std::uint8_t part = 0;
    std::uint8_t prop = 0;  // 0: always drawn; else drawn only when RigPose::prop matches
    bool rotated = false;   // false: `rotation` is the identity and is skipped
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::mat3 rotation{1.0f};
};

using PoseFn = void (*)(float phase, RigPose& pose);

struct PoseEntry {
    std::uint32_t state = 0;  // AnimHash of the state name
    PoseFn fn = nullptr;
};

struct Rig {
    std::span<const RigJoint> joints;
    std::span<const RigShape> shapes;
    std::span<const PoseEntry> poses;
    PoseFn fallback = nullptr;
    std::size_t max_parts = 0;
};

// A shape on `joint`; `rotation_deg` uses the order of JointAngles (x pitch, y yaw, z roll).
RigShape MakeShape(int joint, PrimitiveKind kind, ColorSlot slot, std::uint8_t part, glm::vec3 center,
                   glm::vec3 size, glm::vec3 rotation_deg = glm::vec3(0.0f), std::uint8_t prop = 0);

PoseFn FindPose(const Rig& rig, std::uint32_t state);  // the fallback when the state has none
RigPose BlendPoses(const RigPose& from, const RigPose& to, float t);
// Writes the parts of `pose` into out; returns how many (0 if out is smaller than max_parts).
std::size_t SolveRig(const Rig& rig, const RigPose& pose, std::span<PosePart> out);
// Both states of the input, blended, solved.
std::size_t EvaluateRig(const Rig& rig, const AnimPoseInput& input, std::span<PosePart> out);

// Authoring helpers for pose functions.
struct PoseKey {
    float t;
    float value;
};
// Eases between the keys (sorted by t); holds the first and last value outside them.
float Keys(float t, std::initializer_list<PoseKey> keys);
// sin of a full turn per cycle: Cycle(phase) goes 0, 1, 0, -1, 0 over phase 0 .. 1.
inline float Cycle(float phase, float cycles = 1.0f, float offset = 0.0f) {
    return std::sin(2.0f * std::numbers::pi_v<float> * (phase * cycles + offset));
}

}  // namespace st::pose
