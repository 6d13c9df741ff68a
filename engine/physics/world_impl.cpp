#include "engine/physics/world_impl.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/physics/bt_convert.h"

namespace st::physics {
namespace {

// How far the broadphase's bounds of a moving collider reach beyond it, and how much further
// ahead along its motion (layered_broadphase.h). A moved collider costs a tree update and a pair
// search only when it leaves these bounds: in the town of 10,000 persons 1.5 m and twice the
// way gone make that 3 % of the moves (16 % with 1 m and none ahead), for a few more candidate
// pairs near the player, which the proxies' own bounds reject at once.
constexpr btScalar kBroadphaseMargin = 1.5f;
constexpr btScalar kBroadphaseLookAhead = 2.0f;
int CollisionFlagsFor(const ColliderRecord& record) {
    int flags = 0;
    if (record.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (record.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (record.is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    return flags;
}

std::unique_ptr<btCollisionObject> MakeObject(const ColliderRecord& record) {
    if (record.kind == BodyKind::Dynamic) {
        btVector3 inertia(0, 0, 0);
        record.shape->calculateLocalInertia(record.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(record.mass, nullptr, record.shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | CollisionFlagsFor(record));
        body->setActivationState(DISABLE_DEACTIVATION);
        return body;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.shape.get());
    object->setCollisionFlags(CollisionFlagsFor(record));
    // Asleep, so that the per-step bounds update skips it (Place keeps its bounds current).
    // Trigger pairs do not depend on activity; solid pairs reach the solver through the awake
    // dynamic body on their other side.
    object->setActivationState(ISLAND_SLEEPING);
    return object;
}

// Copies the tree bounds of `record`'s proxy into the record.
void NoteTreeBounds(ColliderRecord& record) {
    btVector3 lo, hi;
    LayeredBroadphase::TreeBounds(*record.object->getBroadphaseHandle(), lo, hi);
    record.tree_min = ToGlm(lo);
    record.tree_max = ToGlm(hi);
}

// Keeps the bounds that PlaceLazily estimates from the record alone at or beyond Bullet's own
// (they differ in the last bits of the arithmetic).
constexpr float kBoundsSlack = 1.0e-3f;

}  // namespace

void WritePendingPose(const ColliderRecord& record) {
    record.pose_pending = false;
    btCollisionObject& object = *record.object;
    object.setWorldTransform(MakeTransform(record.pending_origin, record.pending_rotation));
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    proxy->m_aabbMin = lo - threshold;
    proxy->m_aabbMax = hi + threshold;
}

bool IsFinite(float v) { return std::isfinite(v); }
bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::optional<glm::quat> Normalised(const glm::quat& q) {
    const float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!std::isfinite(len2) || len2 < 1.0e-12f) return std::nullopt;
    return q * (1.0f / std::sqrt(len2));
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

PhysicsWorld::Impl::Impl(const WorldSettings& settings)
    : dispatcher(&config, triggers),
      broadphase(kBroadphaseMargin, kBroadphaseLookAhead),
      world(&dispatcher, &broadphase, &solver, &config) {
    world.setGravity(ToBt(IsFinite(settings.gravity) ? settings.gravity : WorldSettings{}.gravity));
    world.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pair_filter);
}

void PhysicsWorld::Impl::DynamicsWorld::updateAabbs() {
    for (btRigidBody* body : bodies)
        if (getForceUpdateAllAabbs() || body->isActive()) updateSingleAabb(body);
}

// Bullet saves the state of kinematic rigid bodies; kinematic colliders here are plain
// collision objects, so only the dynamic bodies need looking at (made kinematic by a flag).
void PhysicsWorld::Impl::DynamicsWorld::saveKinematicState(btScalar dt) {
    for (btRigidBody* body : bodies)
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(dt);
}

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
        return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    const ColliderRecord* ra = oa ? RecordOf(oa) : nullptr;
    const ColliderRecord* rb = ob ? RecordOf(ob) : nullptr;
    return !ra || !rb || LayersMeet(*ra, *rb);
}

PhysicsWorld::Impl::~Impl() {
    // Bullet removes an object by scanning the whole pair cache; dropping every pair in one pass
    // first keeps tearing down a large world linear instead of quadratic.
    struct DropAll : btOverlapCallback {
        bool processOverlap(btBroadphasePair&) override { return true; }
    } drop_all;
    broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&drop_all, &dispatcher);
    colliders.ForEach([this](ColliderId, ColliderRecord& record) { RemoveFromWorld(record); });
}

ColliderId PhysicsWorld::Impl::Insert(std::unique_ptr<ColliderRecord> record, const glm::vec3& position,
                                      const glm::quat& rotation) {
    record->object = MakeObject(*record);
    ColliderRecord& stored = *record;
    stored.id = colliders.Insert(std::move(record));
    stored.object->setUserPointer(&stored);
    Place(stored, position, rotation);
    if (stored.enabled) AddToWorld(stored);
    return stored.id;
}

void PhysicsWorld::Impl::Erase(ColliderId id) {
    ColliderRecord* record = colliders.Get(id);
    if (!record) return;
    RemoveFromWorld(*record);
    colliders.Take(id);
}

void PhysicsWorld::Impl::AddToWorld(ColliderRecord& record) {
    if (record.in_world) return;
    const int group = GroupBit(record.role);
    const int mask = MaskOf(record.role);
    if (btRigidBody* body = btRigidBody::upcast(record.object.get())) {
        world.addRigidBody(body, group, mask);
        world.bodies.push_back(body);
        ++dynamic_in_world;
    } else {
        world.addCollisionObject(record.object.get(), group, mask);
        NoteTreeBounds(record);
        record.lazy_placement = true;
    }
    record.in_world = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(ColliderRecord& record) {
    if (!record.in_world) return;
    if (record.pose_pending) WritePendingPose(record);  // the object keeps its latest pose
    record.lazy_placement = false;
    world.removeCollisionObject(record.object.get());
    if (btRigidBody* body = btRigidBody::upcast(record.object.get())) {
        std::erase(world.bodies, body);
        --dynamic_in_world;
    }
    record.in_world = false;
}

void PhysicsWorld::Impl::SetEnabled(ColliderRecord& record, bool enabled) {
    if (record.enabled == enabled) return;
    record.enabled = enabled;
    if (enabled) {
        AddToWorld(record);
    } else {
        RemoveFromWorld(record);
        toggled.push_back(record.id);
    }
}

void PhysicsWorld::Impl::Place(ColliderRecord& record, const glm::vec3& position, const glm::quat& rotation) {
    record.pose_pending = false;
    const btTransform transform = MakeTransform(position + rotation * record.centre_offset, rotation);
    btCollisionObject& object = *record.object;
    object.setWorldTransform(transform);
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        body->setInterpolationWorldTransform(transform);
        body->setCenterOfMassTransform(transform);
    }
    // Bounds now, so that queries made before the next step see the new pose.
    if (record.in_world) UpdateBounds(record);
}

void PhysicsWorld::Impl::UpdateBounds(ColliderRecord& record) {
    world.updateSingleAabb(record.object.get());
    if (record.lazy_placement) NoteTreeBounds(record);
}

// Most moves of a walking person stay inside the bounds its broadphase tree keeps for it: they
// change nothing but the pose its pairs and the rays that reach it will look at. Those are kept
// in the record, which a push reads anyway; the Bullet object, its shape and proxy are written
// when something looks (WritePendingPose).
void PhysicsWorld::Impl::PlaceLazily(ColliderRecord& record, const glm::vec3& position, const glm::quat& rotation) {
    if (!record.lazy_placement) {
        Place(record, position, rotation);
        return;
    }
    const glm::vec3 origin = position + rotation * record.centre_offset;
    glm::vec3 half = record.bounds_half;
    if (!record.round) {
        const glm::mat3 basis = glm::mat3_cast(rotation);
        half = glm::abs(basis[0]) * half.x + glm::abs(basis[1]) * half.y + glm::abs(basis[2]) * half.z;
    }
    const glm::vec3 lo = origin - half;
    const glm::vec3 hi = origin + half;
    if (lo.x < record.tree_min.x || lo.y < record.tree_min.y || lo.z < record.tree_min.z ||
        hi.x > record.tree_max.x || hi.y > record.tree_max.y || hi.z > record.tree_max.z) {
        Place(record, position, rotation);
        return;
    }
    record.pending_origin = origin;
    record.pending_rotation = rotation;
    record.pose_pending = true;
}

void PhysicsWorld::Impl::NoteShapeBounds(ColliderRecord& record) {
    btTransform identity;
    identity.setIdentity();
    btVector3 lo, hi;
    record.shape->getAabb(identity, lo, hi);
    const float slack = gContactBreakingThreshold + kBoundsSlack;
    record.bounds_half = glm::max(glm::abs(ToGlm(lo)), glm::abs(ToGlm(hi))) + glm::vec3(slack);
    record.round = record.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

Pose PhysicsWorld::Impl::PoseOf(const ColliderRecord& record) const {
    if (record.pose_pending) WritePendingPose(record);
    const btTransform& transform = record.object->getWorldTransform();
    Pose pose;
    pose.rotation = ToGlm(transform.getRotation());
    pose.position = ToGlm(transform.getOrigin()) - pose.rotation * record.centre_offset;
    return pose;
}

void PhysicsWorld::Impl::Reshape(ColliderRecord& record, BuiltShape built) {
    const Pose pose = PoseOf(record);
    const bool was_in_world = record.in_world;
    // Out of the world and back, so that Bullet drops the pair algorithms made for the old shape.
    RemoveFromWorld(record);
    record.object->setCollisionShape(built.shape.get());
    record.shape = std::move(built.shape);
    record.centre_offset = built.centre_offset;
    NoteShapeBounds(record);
    if (btRigidBody* body = btRigidBody::upcast(record.object.get())) {
        btVector3 inertia(0, 0, 0);
        record.shape->calculateLocalInertia(record.mass, inertia);
        body->setMassProps(record.mass, inertia);
        if (record.rotation_frozen) body->setAngularFactor(0.0f);
        body->updateInertiaTensor();
    }
    Place(record, pose.position, pose.rotation);
    if (was_in_world) AddToWorld(record);
}

}  // namespace st::physics
