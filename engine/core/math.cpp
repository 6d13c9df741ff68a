/*
 * Converts between Euler degrees, quaternions and look directions. QuatFromEuler and EulerFromQuat
 * must keep the same Y * X * Z order, since the second reads its angles from fixed terms of that
 * product's matrix.
 */
#include "engine/core/math.h"

#include <cmath>

namespace st {

Quat QuatFromEuler(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return glm::normalize(qy * qx * qz);
}

float WrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360.0f, which must become 0.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

Vec3 EulerFromQuat(const Quat& qin) {
    const Quat q = glm::normalize(qin);
    // Rotation matrix of Y * X * Z; extract X from the m[2][1] term.
    const glm::mat3 m = glm::mat3_cast(q);
    // m is column-major: m[col][row].
    const float sx = -m[2][1];
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: fold roll into yaw
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // At sx near 1 only yaw minus roll is left in the matrix: pitch 90, yaw 30, roll 10 comes
        // back as 90, 20, 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    // With up +Y and f +Z this order gives +X, the right axis.
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, -1), f);  // looking straight up/down
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace st
