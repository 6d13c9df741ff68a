/*
 * Turns a state request into placed part matrices. EvaluateRig cleans the phases and blend weight,
 * finds the pose function of each state it needs, lets it fill a RigPose, and mixes the two poses
 * angle by angle. SolveRig then walks the joints from the root outward and hangs each shape on its
 * joint. The rig itself is constant input, so calls share no state. Keys is separate from that
 * path: pose functions call it to shape their own curves.
 */
#include "engine/anim/pose_rig.h"

#include <algorithm>

#include <glm/trigonometric.hpp>

namespace st::pose {
namespace {

// R = Rx(pitch) * Rz(roll) * Ry(yaw), multiplied out.
glm::mat3 Rotation(float pitch_deg, float yaw_deg, float roll_deg) {
    const float p = glm::radians(pitch_deg);
    if (yaw_deg == 0.0f && roll_deg == 0.0f) {  // hinges (elbows, knees) turn about x only
        const float cp = std::cos(p), sp = std::sin(p);
        // With yaw and roll at 0 their cosines are 1 and sines 0, and the full product below
        // reduces to this matrix, so the shortcut saves work without changing the result.
        return glm::mat3(1.0f, 0.0f, 0.0f, 0.0f, cp, sp, 0.0f, -sp, cp);
    }
    const float y = glm::radians(yaw_deg), r = glm::radians(roll_deg);
    const float cp = std::cos(p), sp = std::sin(p), cy = std::cos(y), sy = std::sin(y);
    const float cr = std::cos(r), sr = std::sin(r);
    // glm matrices are column-major: m[column][row].
    return glm::mat3(cr * cy, cp * sr * cy + sp * sy, sp * sr * cy - cp * sy,  //
                     -sr, cp * cr, sp * cr,                                    //
                     cr * sy, cp * sr * sy - sp * cy, sp * sr * sy + cp * cy);
}

// A rigid transform kept as rotation and translation: cheaper to chain than a 4x4 matrix.
struct Affine {
    glm::mat3 rotation{1.0f};
    glm::vec3 translation{0.0f};
};

Affine operator*(const Affine& a, const Affine& b) {
    // Applies b first, then a: a(b(x)) = Ra * (Rb * x + tb) + ta. The operands can't be swapped;
    // the parent belongs on the left.
    return {a.rotation * b.rotation, a.rotation * b.translation + a.translation};
}

glm::mat4 ToMatrix(const glm::mat3& linear, glm::vec3 translation) {
    glm::mat4 m(linear);
    m[3] = glm::vec4(translation, 1.0f);
    return m;
}

float Sanitised(float value, float fallback) {
    // The finite test has to come first, because std::clamp hands a NaN straight back. An infinity
    // also takes the fallback instead of becoming 0 or 1.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : fallback;
}

}  // namespace

RigShape MakeShape(int joint, PrimitiveKind kind, ColorSlot slot, std::uint8_t part, glm::vec3 center,
                   glm::vec3 size, glm::vec3 rotation_deg, std::uint8_t prop) {
    // Positional initialisation, so the values must follow the field order of RigShape. The matrix
    // is left at its identity default and filled in below only for a turned shape.
    RigShape shape{static_cast<std::int8_t>(joint), kind, slot, part, prop, rotation_deg != glm::vec3(0.0f), center, size};
    if (shape.rotated) shape.rotation = Rotation(rotation_deg.x, rotation_deg.y, rotation_deg.z);
    return shape;
}

PoseFn FindPose(const Rig& rig, std::uint32_t state) {
    for (const PoseEntry& entry : rig.poses) {
        if (entry.state == state) return entry.fn;
    }
    // EvaluateRig calls the returned pointer unchecked, so a rig needs a non-null fallback and
    // non-null functions in its entries.
    return rig.fallback;
}

RigPose BlendPoses(const RigPose& from, const RigPose& to, float t) {
    const float s = 1.0f - t;
    RigPose out;
    // Angles mix as plain numbers with no wrap at 360: halfway from 170 to -170 is 0, not 180.
    // Pose functions should therefore keep a joint's angles in one continuous range.
    out.root_offset = from.root_offset * s + to.root_offset * t;
    for (std::size_t j = 0; j < kMaxJoints; ++j) {
        out.joints[j].pitch = from.joints[j].pitch * s + to.joints[j].pitch * t;
        out.joints[j].yaw = from.joints[j].yaw * s + to.joints[j].yaw * t;
        out.joints[j].roll = from.joints[j].roll * s + to.joints[j].roll * t;
    }
    // A prop id can't be mixed, so it switches at the midpoint: 0.49 still shows the old prop, 0.5
    // the new one.
    out.prop = t < 0.5f ? from.prop : to.prop;
    return out;
}

std::size_t SolveRig(const Rig& rig, const RigPose& pose, std::span<PosePart> out) {
    if (out.size() < rig.max_parts || rig.joints.size() > kMaxJoints) return 0;
    std::array<Affine, kMaxJoints> world;
    // One pass is enough because a parent is listed before its children; a joint placed ahead of
    // its parent would read a transform not yet computed.
    for (std::size_t j = 0; j < rig.joints.size(); ++j) {
        const RigJoint& joint = rig.joints[j];
        const JointAngles& a = pose.joints[j];
        if (joint.parent < 0) {
            world[j] = {Rotation(a.pitch, a.yaw, a.roll), joint.offset + pose.root_offset};
        } else {
            world[j] = world[static_cast<std::size_t>(joint.parent)] * Affine{Rotation(a.pitch, a.yaw, a.roll), joint.offset};
        }
    }
    std::size_t count = 0;
    for (const RigShape& shape : rig.shapes) {
        if (shape.prop != 0 && shape.prop != pose.prop) continue;
        // Keeps the write inside out if the rig lists more visible shapes than max_parts promised.
        if (count == out.size()) break;
        const Affine& w = world[static_cast<std::size_t>(shape.joint)];
        glm::mat3 linear = shape.rotated ? w.rotation * shape.rotation : w.rotation;
        // Scaling the columns equals multiplying by a diagonal matrix on the right, so size acts
        // along the shape's own axes before any turn. The center is not scaled by it.
        linear[0] *= shape.size.x;
        linear[1] *= shape.size.y;
        linear[2] *= shape.size.z;
        out[count++] = {ToMatrix(linear, w.rotation * shape.center + w.translation), shape.kind, shape.slot, shape.part};
    }
    return count;
}

std::size_t EvaluateRig(const Rig& rig, const AnimPoseInput& input, std::span<PosePart> out) {
    // A non-finite blend counts as 1, which shows the target state alone.
    const float blend = Sanitised(input.blend, 1.0f);
    RigPose to;
    FindPose(rig, input.to_state)(Sanitised(input.to_phase, 0.0f), to);
    // At either end of the blend one pose is enough; here the source state's function isn't even
    // run.
    if (blend >= 1.0f) return SolveRig(rig, to, out);
    RigPose from;
    FindPose(rig, input.from_state)(Sanitised(input.from_phase, 0.0f), from);
    if (blend <= 0.0f) return SolveRig(rig, from, out);
    return SolveRig(rig, BlendPoses(from, to, blend), out);
}

float Keys(float t, std::initializer_list<PoseKey> keys) {
    if (keys.size() == 0) return 0.0f;
    const PoseKey* prev = keys.begin();
    if (t <= prev->t) return prev->value;
    for (const PoseKey* key = prev + 1; key != keys.end(); prev = key, ++key) {
        if (t < key->t) {
            // Here prev->t <= t < key->t, so the divisor is above zero. Two keys with the same
            // time make a step, with the later value taken from that time on. From {0, 0} to {0.3,
            // 1}, t = 0.075 gives u = 0.25 and eased = 0.0625 * 2.5, about 0.156.
            const float u = (t - prev->t) / (key->t - prev->t);
            const float eased = u * u * (3.0f - 2.0f * u);
            return prev->value + (key->value - prev->value) * eased;
        }
    }
    return (keys.end() - 1)->value;
}

}  // namespace st::pose
