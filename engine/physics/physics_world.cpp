// PhysicsWorld: colliders, dynamic bodies, stepping and ray casts. Characters are in
// physics_world_characters.cpp.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>

#include "engine/physics/bt_convert.h"
#include "engine/physics/shape_factory.h"
#include "engine/physics/world_impl.h"

namespace st::physics {
namespace {

// Colliders live as records in a handle pool inside Impl, each with its Bullet object, and a call
// first resolves its ColliderId there: a stale handle gives false or an empty optional. Input is
// checked before anything changes, so a refused call leaves the world as it was. Step runs Bullet
// and turns the overlaps into trigger events, which are read through TriggerEvents afterwards.
// RayCast goes the other way, from the Bullet object that was hit back to its record. A collider
// that belongs to a character refuses removal and changes of pose, shape and scale here.
constexpr float kMaxRayDistance = 1.0e5f;
constexpr float kMaxMass = 1.0e7f;

bool ValidKind(BodyKind kind) {
    return kind == BodyKind::Static || kind == BodyKind::Kinematic || kind == BodyKind::Dynamic;
}

// Keeps the closest hit only. Triggers are filtered by mask, so without include_triggers a ray
// passes through them to the solid behind.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore, bool include_triggers)
        : ClosestRayResultCallback(from, to), ignore_(ignore) {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = kSolidMask | (include_triggers ? kTriggerMask : 0);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The proxy's client object is the Bullet collision object, so one collider can be left
        // out by address; a null ignore_ leaves out none.
        return proxy->m_clientObject != ignore_ && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* ignore_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(const WorldSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// --- Colliders ---------------------------------------------------------------------------------

ColliderId PhysicsWorld::AddCollider(const ColliderDesc& desc, std::string* error) {
    // An enum can hold a value outside its list after a cast, so the kind is checked like any
    // other input.
    if (!ValidKind(desc.kind)) {
        SetError(error, "unknown body kind");
        return {};
    }
    const std::optional<glm::quat> rotation = Normalised(desc.rotation);
    if (!IsFinite(desc.position) || !rotation) {
        SetError(error, "collider pose must be finite with a non-zero rotation");
        return {};
    }
    if (desc.layer < 0 || desc.layer >= kLayerCount) {
        SetError(error, "collision layer must be 0 to 31, got " + std::to_string(desc.layer));
        return {};
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused along with
    // zero, negative and infinite masses. Other kinds ignore the mass.
    if (desc.kind == BodyKind::Dynamic && !(desc.mass > 0.0f && desc.mass <= kMaxMass)) {
        SetError(error, "a dynamic body needs a positive, finite mass");
        return {};
    }
    BuiltShape built = BuildShape(desc.shape, desc.scale, error);
    if (!built.shape) return {};

    auto record = std::make_unique<ColliderRecord>();
    record->shape = std::move(built.shape);
    record->centre_offset = built.centre_offset;
    PhysicsWorld::Impl::NoteShapeBounds(*record);
    record->shape_desc = desc.shape;
    record->scale = desc.scale;
    record->kind = desc.kind;
    record->role = RoleOf(desc.kind, desc.is_trigger);
    // Bullet takes mass zero as immovable, so a mass given for a static or kinematic collider is
    // dropped.
    record->mass = desc.kind == BodyKind::Dynamic ? desc.mass : 0.0f;
    record->is_trigger = desc.is_trigger;
    record->enabled = desc.enabled;
    record->user = desc.user;
    record->layer_bit = LayerBit(desc.layer);
    record->layer_mask = desc.layer_mask;
    return impl_->Insert(std::move(record), desc.position, *rotation);
}

// A character's collider is refused, since the character still refers to it.
bool PhysicsWorld::Remove(ColliderId id) {
    const ColliderRecord* record = impl_->colliders.Get(id);
    if (!record || !record->character.IsNull()) return false;
    impl_->Erase(id);
    return true;
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->colliders.Get(id) != nullptr; }

std::size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.Size(); }

bool PhysicsWorld::SetPose(ColliderId id, const glm::vec3& position, const glm::quat& rotation) {
    ColliderRecord* record = impl_->colliders.Get(id);
    const std::optional<glm::quat> unit = Normalised(rotation);
    if (!record || !record->character.IsNull() || !IsFinite(position) || !unit) return false;
    // The rotation is passed on at unit length, so callers may give an unnormalised one.
    impl_->PlaceLazily(*record, position, *unit);
    return true;
}

// First half of a two-stage warm-up for loops over many colliders: this loads the pool slot, and
// Prefetch, called a little later, reads that slot to find the record. Both are only hints and
// change no state.
void PhysicsWorld::PrefetchSlot(ColliderId id) const {
    if (const void* slot = impl_->colliders.SlotAddress(id)) __builtin_prefetch(slot);
}

void PhysicsWorld::Prefetch(ColliderId id) const {
    const char* record = reinterpret_cast<const char*>(impl_->colliders.Peek(id));
    if (!record) return;
    // The front of the record, up to the pending pose (three lines where it straddles them).
    __builtin_prefetch(record);
    __builtin_prefetch(record + 64);
    // Aims at the last byte of the pending rotation. If the record starts 48 bytes into a 64-byte
    // cache line, the two prefetches above cover only its bytes 0 to 79, and a field that ends
    // later needs this third line.
    __builtin_prefetch(record + offsetof(ColliderRecord, pending_rotation) + sizeof(glm::quat) - 1);
}

std::optional<Pose> PhysicsWorld::GetPose(ColliderId id) const {
    const ColliderRecord* record = impl_->colliders.Get(id);
    if (!record) return std::nullopt;
    // Asks PoseOf instead of the Bullet object, because the record can hold a pending pose.
    return impl_->PoseOf(*record);
}

bool PhysicsWorld::SetShape(ColliderId id, const ShapeDesc& shape, std::string* error) {
    ColliderRecord* record = impl_->colliders.Get(id);
    if (!record || !record->character.IsNull()) {
        SetError(error, "no such collider (or it belongs to a character)");
        return false;
    }
    // Built with the scale the record already has, and stored only once the build succeeded, so a
    // bad shape leaves the old one in place.
    BuiltShape built = BuildShape(shape, record->scale, error);
    if (!built.shape) return false;
    record->shape_desc = shape;
    impl_->Reshape(*record, std::move(built));
    return true;
}

bool PhysicsWorld::SetScale(ColliderId id, const glm::vec3& scale, std::string* error) {
    ColliderRecord* record = impl_->colliders.Get(id);
    if (!record || !record->character.IsNull()) {
        SetError(error, "no such collider (or it belongs to a character)");
        return false;
    }
    // Starts from the unscaled description, so scales replace each other and do not pile up: a box
    // half extent of 1 scaled by 2 and then by 3 ends as 3, not 6.
    BuiltShape built = BuildShape(record->shape_desc, scale, error);
    if (!built.shape) return false;
    record->scale = scale;
    impl_->Reshape(*record, std::move(built));
    return true;
}

std::optional<ShapeDesc> PhysicsWorld::GetShape(ColliderId id) const {
    const ColliderRecord* record = impl_->colliders.Get(id);
    if (!record) return std::nullopt;
    return record->shape_desc;
}

// Has no character check, so unlike SetPose or SetShape it also takes a character's collider.
bool PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    ColliderRecord* record = impl_->colliders.Get(id);
    if (!record) return false;
    impl_->SetEnabled(*record, enabled);
    return true;
}

std::optional<bool> PhysicsWorld::IsEnabled(ColliderId id) const {
    const ColliderRecord* record = impl_->colliders.Get(id);
    if (!record) return std::nullopt;
    return record->enabled;
}

bool PhysicsWorld::SetUser(ColliderId id, std::uint64_t user) {
    ColliderRecord* record = impl_->colliders.Get(id);
    if (!record) return false;
    // Ray hits carry the new value at once, as RayCast reads it from the record.
    record->user = user;
    return true;
}

std::optional<std::uint64_t> PhysicsWorld::GetUser(ColliderId id) const {
    const ColliderRecord* record = impl_->colliders.Get(id);
    if (!record) return std::nullopt;
    return record->user;
}

std::optional<bool> PhysicsWorld::IsTrigger(ColliderId id) const {
    const ColliderRecord* record = impl_->colliders.Get(id);
    if (!record) return std::nullopt;
    return record->is_trigger;
}

std::optional<BodyKind> PhysicsWorld::GetKind(ColliderId id) const {
    const ColliderRecord* record = impl_->colliders.Get(id);
    if (!record) return std::nullopt;
    return record->kind;
}

// --- Dynamic bodies ----------------------------------------------------------------------------

namespace {

// Null both for a stale handle and for a collider whose Bullet object is not a rigid body, so the
// callers below refuse the two cases alike.
btRigidBody* BodyOf(HandlePool<ColliderRecord, ColliderTag>& pool, ColliderId id) {
    ColliderRecord* record = pool.Get(id);
    return record ? btRigidBody::upcast(record->object.get()) : nullptr;
}

}  // namespace

bool PhysicsWorld::SetVelocity(ColliderId id, const glm::vec3& velocity) {
    btRigidBody* body = BodyOf(impl_->colliders, id);
    if (!body || !IsFinite(velocity)) return false;
    body->setLinearVelocity(ToBt(velocity));
    return true;
}

std::optional<glm::vec3> PhysicsWorld::GetVelocity(ColliderId id) const {
    const btRigidBody* body = BodyOf(impl_->colliders, id);
    if (!body) return std::nullopt;
    return ToGlm(body->getLinearVelocity());
}

bool PhysicsWorld::SetAngularVelocity(ColliderId id, const glm::vec3& radians_per_second) {
    btRigidBody* body = BodyOf(impl_->colliders, id);
    if (!body || !IsFinite(radians_per_second)) return false;
    // A body with frozen rotation keeps no spin.
    const bool frozen = impl_->colliders.Get(id)->rotation_frozen;
    // The call still returns true when the spin is dropped.
    body->setAngularVelocity(frozen ? btVector3(0, 0, 0) : ToBt(radians_per_second));
    return true;
}

std::optional<glm::vec3> PhysicsWorld::GetAngularVelocity(ColliderId id) const {
    const btRigidBody* body = BodyOf(impl_->colliders, id);
    if (!body) return std::nullopt;
    return ToGlm(body->getAngularVelocity());
}

bool PhysicsWorld::AddVelocityChange(ColliderId id, const glm::vec3& delta) {
    btRigidBody* body = BodyOf(impl_->colliders, id);
    if (!body || !IsFinite(delta)) return false;
    // Mass plays no part: a body moving at 3 along X given a delta of 2 moves at 5, however heavy
    // it is.
    body->setLinearVelocity(body->getLinearVelocity() + ToBt(delta));
    return true;
}

bool PhysicsWorld::SetGravityEnabled(ColliderId id, bool enabled) {
    btRigidBody* body = BodyOf(impl_->colliders, id);
    if (!body) return false;
    impl_->colliders.Get(id)->gravity_enabled = enabled;
    if (enabled) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // The body keeps its own copy of gravity, which the world hands out only when a body is
        // added or world gravity is set, so it must be copied here.
        body->setGravity(impl_->world.getGravity());
    } else {
        // Zeroing the body's copy is not enough: without the flag, the next change of world
        // gravity would overwrite it.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    return true;
}

std::optional<bool> PhysicsWorld::IsGravityEnabled(ColliderId id) const {
    if (!BodyOf(impl_->colliders, id)) return std::nullopt;
    return impl_->colliders.Get(id)->gravity_enabled;
}

bool PhysicsWorld::SetFreezeRotation(ColliderId id, bool frozen) {
    btRigidBody* body = BodyOf(impl_->colliders, id);
    if (!body) return false;
    impl_->colliders.Get(id)->rotation_frozen = frozen;
    // A zero factor keeps contacts and torques from adding spin but leaves the spin already there,
    // so that is cleared as well.
    body->setAngularFactor(frozen ? 0.0f : 1.0f);
    if (frozen) body->setAngularVelocity(btVector3(0, 0, 0));
    return true;
}

std::optional<bool> PhysicsWorld::IsRotationFrozen(ColliderId id) const {
    if (!BodyOf(impl_->colliders, id)) return std::nullopt;
    return impl_->colliders.Get(id)->rotation_frozen;
}

bool PhysicsWorld::SetMass(ColliderId id, float mass) {
    ColliderRecord* record = impl_->colliders.Get(id);
    btRigidBody* body = record ? btRigidBody::upcast(record->object.get()) : nullptr;
    if (!body || !(mass > 0.0f && mass <= kMaxMass)) return false;
    record->mass = mass;
    btVector3 inertia(0, 0, 0);
    // Inertia depends on mass and shape together, so it is worked out again for the new mass.
    record->shape->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    if (record->rotation_frozen) body->setAngularFactor(0.0f);
    // setMassProps changes the inertia in local axes only; the world-space tensor used by the
    // solver has to be derived from it again.
    body->updateInertiaTensor();
    return true;
}

std::optional<float> PhysicsWorld::GetMass(ColliderId id) const {
    if (!BodyOf(impl_->colliders, id)) return std::nullopt;
    return impl_->colliders.Get(id)->mass;
}

// --- Simulation --------------------------------------------------------------------------------

bool PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!IsFinite(gravity)) return false;
    impl_->world.setGravity(ToBt(gravity));
    return true;
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(impl_->world.getGravity()); }

bool PhysicsWorld::Step(float dt) {
    // Refuses zero, negative, NaN and infinite times before BeginStep, so the previous step's
    // events and the toggled list stay untouched.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return false;
    impl_->triggers.BeginStep();
    if (impl_->dynamic_in_world > 0) {
        // With zero substeps allowed, Bullet takes the whole time in one go: a dt of 0.1 is one
        // step of 0.1, not several of a fixed length.
        impl_->world.stepSimulation(dt, 0, dt);  // exactly one step of dt
    } else {
        // With no dynamic body there is nothing to integrate, but overlaps must still be found for
        // the trigger events.
        impl_->world.performDiscreteCollisionDetection();
    }
    std::vector<ColliderId>& toggled = impl_->toggled;
    // unique drops only neighbouring duplicates, so the list is sorted first: A, B, A becomes A,
    // A, B and then A, B.
    std::sort(toggled.begin(), toggled.end());
    toggled.erase(std::unique(toggled.begin(), toggled.end()), toggled.end());
    impl_->triggers.FinishStep(toggled);
    toggled.clear();
    return true;
}

// The reference points into the world's own list, so it must not outlive the world.
const std::vector<TriggerEvent>& PhysicsWorld::TriggerEvents() const { return impl_->triggers.Events(); }

// --- Queries -----------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::RayCast(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                                            bool include_triggers, ColliderId ignore) const {
    const float dir_len = glm::length(direction);
    // The length is also tested because RayCast divides by it; the negated comparison refuses a
    // NaN distance too.
    if (!IsFinite(origin) || !std::isfinite(dir_len) || dir_len < 1.0e-8f || !(max_distance > 0.0f)) {
        return std::nullopt;
    }
    const float distance = std::min(max_distance, kMaxRayDistance);  // also catches +inf
    // The direction need not be unit length: for (0, 0, 2) and a distance of 10 the factor is 5,
    // and the ray ends 10 units along Z.
    const glm::vec3 to = origin + direction * (distance / dir_len);
    // A null or stale handle finds no record, and then nothing is left out.
    const ColliderRecord* skip = impl_->colliders.Get(ignore);
    const btVector3 from_bt = ToBt(origin);
    const btVector3 to_bt = ToBt(to);
    RayCallback callback(from_bt, to_bt, skip ? skip->object.get() : nullptr, include_triggers);
    // Narrows the broadphase to the groups this ray wants. It is set back before the early return
    // below, or a miss would leave the narrowed mask to later queries.
    impl_->broadphase.SetQueryGroups(callback.m_collisionFilterMask);
    impl_->world.rayTest(from_bt, to_bt, callback);
    impl_->broadphase.SetQueryGroups(~0);
    if (!callback.hasHit()) return std::nullopt;
    const ColliderRecord* record = RecordOf(callback.m_collisionObject);
    RayHit hit;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // Bullet gives the hit as a fraction of the segment, so it is scaled by the capped distance:
    // 0.25 of 10 units is 2.5.
    hit.distance = callback.m_closestHitFraction * distance;
    hit.collider = record->id;
    hit.user = record->user;
    return hit;
}

}  // namespace st::physics
