#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform_changes.h"

namespace st {
Transform::~Transform() {
    if (watch_) TransformChanges::Forget(*this);
}

void Transform::Queue() { TransformChanges::Queue(*this); }

// The sum of the chain's changes could fall with a new parent: this transform's own count makes
// up the difference, so the version of it and of everything below grows.
void Transform::LinkParent(Transform* parent) {
    if (watch_) TransformChanges::Reparent(*this, parent);
    const std::uint64_t before = Version();
    parent_ = parent;
    const std::uint64_t after = Version();
    if (after <= before) changes_ += before - after + 1;
}

std::uint64_t Transform::Version() const {
    std::uint64_t v = changes_;
    for (const Transform* p = parent_; p; p = p->parent_) v += p->changes_;
    return v;
}

void Transform::SetLocalPosition(const Vec3& p) {
    local_position_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quat& q) {
    local_rotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const Vec3& s) {
    local_scale_ = s;
    Touch();
}

Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1), local_position_) * glm::mat4_cast(local_rotation_);
    return glm::scale(m, local_scale_);
}

Mat4 Transform::WorldMatrix() const {
    const Transform* p = parent();
    return p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(local_position_) : local_position_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * local_rotation_ : local_rotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * local_scale_ : local_scale_;
}

// Scale, rotate and move the point level by level up the chain: the same as the world matrix
// applied to it, without building a matrix per level (world positions are asked for by the
// thousand every frame).
Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent_)
        p = t->local_position_ + t->local_rotation_ * (t->local_scale_ * p);
    return p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1));
}

void Transform::SetPosition(const Vec3& p) {
    const Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
    const Transform* par = parent();
    SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vec3& target, const Vec3& world_up) {
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, world_up));
}

void Transform::Rotate(const Vec3& euler_degrees) {
    SetLocalRotation(local_rotation_ * QuatFromEuler(euler_degrees));
}

}  // namespace st
