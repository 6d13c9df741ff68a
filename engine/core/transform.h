#pragma once
// Transform of a game object: local position, rotation and scale relative to the parent, with
// world-space accessors. World values are computed from the parent chain on demand. Systems
// that need to learn which transforms moved watch them (engine/core/transform_changes.h).
#include <cstdint>

#include "engine/core/math.h"

namespace st {

class GameObject;
class TransformChanges;
struct TransformWatchNode;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const { return parent_; }

    // Local (relative to the parent).
    const Vec3& localPosition() const { return local_position_; }
    const Quat& localRotation() const { return local_rotation_; }
    const Vec3& localScale() const { return local_scale_; }
    Vec3 localEulerAngles() const { return EulerFromQuat(local_rotation_); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
    void SetLocalScale(const Vec3& s);

    // World.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    void LookAt(const Vec3& target, const Vec3& world_up = kUp);
    void Translate(const Vec3& world_delta) { SetPosition(position() + world_delta); }
    void Rotate(const Vec3& euler_degrees);  // about local axes

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

    // Grows on every change of this transform or of any parent, and when it or a parent is
    // re-parented, so systems that mirror poses (physics, navigation) can tell a pose set by hand
    // from their own. Only equality means anything: versions of different transforms are not
    // comparable.
    std::uint64_t Version() const;

private:
    friend class GameObject;
    friend class TransformChanges;
    // Marks a change of the local values. Each transform counts its own changes and Version()
    // adds those of the parent chain: no counter is shared between transforms, so setting one
    // costs no atomic operation and scenes built on a loader thread need no lock.
    void Touch() {
        ++changes_;
        if (slot_watch_ | slow_nodes_) Queue();
    }
    void Queue();
    // Every change of parent goes through here (from the owner).
    void LinkParent(Transform* parent);

    // The first 64 bytes hold what setting a transform and reading its world values touch (its
    // parent's transform is kept here by the owner: the chain is walked for every world value
    // and version); what only the changed-transform bookkeeping needs follows. The owner starts
    // on a cache line with its transform, so those bytes are one line.
    Transform* parent_ = nullptr;
    std::uint64_t changes_ = 0;  // changes of this transform's own values (see Version)
    Vec3 local_position_{0, 0, 0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1, 1, 1};
    std::uint8_t slot_watch_ = 0;  // bit per slot: a node of that system is here
    std::uint8_t slow_nodes_ = 0;  // nodes of systems without a slot (more than two at once)

    GameObject* owner_;
    TransformWatchNode* watch_ = nullptr;  // nodes of the systems watching it or a child
    // The nodes of the first few watching systems (by their slot, see TransformChanges), and
    // the round of each in which it was queued (pending while that is the system's round):
    // setting a transform queues those without reading a node, collecting them writes nothing
    // here.
    TransformWatchNode* slot_nodes_[2] = {nullptr, nullptr};
    std::uint32_t slot_round_[2] = {0, 0};
};

}  // namespace st
