#pragma once
// Math types of the engine. Rotations are quaternions; Euler angles are in degrees, applied
// in the order Z, then X, then Y (roll, pitch, yaw), the usual convention for a Y-up world where
// "heading" is the rotation about Y. Positive yaw turns +Z (forward) toward +X (right).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace st {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

// Quaternion from Euler degrees (x pitch, y yaw, z roll), applied Z, X, Y.
Quat QuatFromEuler(const Vec3& degrees);
// Euler degrees back, each in [0, 360).
Vec3 EulerFromQuat(const Quat& q);
// Rotation that looks along forward with the given up.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Degrees wrapped to [0, 360).
float WrapDegrees(float degrees);

}  // namespace st
