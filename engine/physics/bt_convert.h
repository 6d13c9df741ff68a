/*
 * Copies vectors and rotations component by component, so neither library's memory layout matters.
 */
#pragma once
// Conversions between glm and Bullet's single-precision math types (internal to st_physics).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace st::physics {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// The glm constructor takes w first, whereas Bullet's takes it last; swapping them would silently
// give another rotation.
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

inline btTransform MakeTransform(const glm::vec3& origin, const glm::quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(origin));
}

}  // namespace st::physics
