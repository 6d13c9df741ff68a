// PhysicsSystem: membership of colliders, transform sync, stepping, bodies and characters.
// Trigger delivery is in physics_system_triggers.cpp, pointer picking in
// physics_system_pointer.cpp.
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"

namespace st {
namespace {

using physics::BodyKind;
using physics::ShapeDesc;

struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// The transform's world position, rotation and scale in one walk up the parents, exactly as
// Transform's accessors compute them: points go through each parent's full linear part (so a
// rotated child of a non-uniformly scaled parent lands where the matrices put it), rotations and
// scales multiply.
struct ChainPose {
    WorldPose pose;
    glm::mat3 linear;  // rotation times scale of the whole chain
};

// A child at its parent's origin, unturned and unscaled (a person's sensor): its world pose is
// the parent's. The same values as the full product, but for the sign of a zero.
bool AtParentsPose(const Transform& t) {
    return t.localPosition() == Vec3(0.0f) && t.localRotation() == Quat(1.0f, 0.0f, 0.0f, 0.0f) &&
           t.localScale() == Vec3(1.0f);
}

ChainPose ChainOf(const Transform& t) {
    const Transform* parent = t.parent();
    if (parent && AtParentsPose(t)) return ChainOf(*parent);
    glm::mat3 local_linear = glm::mat3_cast(t.localRotation());
    for (int axis = 0; axis < 3; ++axis) local_linear[axis] *= t.localScale()[axis];
    if (!parent) return {{t.localPosition(), t.localRotation(), t.localScale()}, local_linear};
    const ChainPose p = ChainOf(*parent);
    return {{p.pose.position + p.linear * t.localPosition(), p.pose.rotation * t.localRotation(),
             p.pose.scale * t.localScale()},
            p.linear * local_linear};
}

WorldPose PoseOf(const Transform& t) {
    const Transform* parent = t.parent();
    if (!parent) return {t.localPosition(), t.localRotation(), t.localScale()};
    if (!parent->parent() && AtParentsPose(t))
        return {parent->localPosition(), parent->localRotation(), parent->localScale()};
    return ChainOf(t).pose;
}

// Bit for bit, so that a field left at NaN reads as unchanged (and is reported once).
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(const Vec3& a, const Vec3& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

bool SameShape(const ShapeDesc& a, const ShapeDesc& b) {
    return a.type == b.type && SameBits(a.half_extents, b.half_extents) && SameBits(a.radius, b.radius) &&
           SameBits(a.height, b.height) && SameBits(a.centre, b.centre);
}

// The pose sync fetches what a push reads ahead, in stages kPushPrefetch pushes apart, each
// once what leads to it has arrived: the follower (two stages before the next, as it often
// came late); its transform and the world's slot for its handle; the parent transform and the
// world record.
constexpr std::size_t kPushPrefetch = 4;

// A transform's link up the chain, its version and its local pose share its first cache line.
void PrefetchTransform(const Transform* t) { __builtin_prefetch(t); }

BodyKind WorldKind(EntryKind kind) {
    switch (kind) {
        case EntryKind::Static: return BodyKind::Static;
        case EntryKind::Dynamic: return BodyKind::Dynamic;
        default: return BodyKind::Kinematic;
    }
}

std::uint32_t ToFlags(physics::CollisionFlags flags) { return static_cast<std::uint32_t>(flags); }

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void LogComponentError(const Component& c, const std::string& what) {
    Log::Error(c.gameObject().Path() + " " + c.TypeName() + ": " + what);
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine), world_(std::make_unique<physics::PhysicsWorld>()) {
    // Pointer callbacks read this frame's input: its system must open the frame before our
    // OnInput, so it is created (and called) first.
    engine.System<InputSystem>();
}

PhysicsSystem::~PhysicsSystem() {
    // Components that outlive the system must not name its entries.
    table_.ForEach([](std::uint64_t, ColliderEntry& e) {
        if (e.anchor->alive) {
            e.collider->entry_ = 0;
            e.collider->handle = 0;
        }
    });
    for (PhysicsBody* b : bodies_) b->entry_ = 0;
}

// --- Membership --------------------------------------------------------------------------------

EntryKind PhysicsSystem::KindFor(const Collider& collider, PhysicsBody** body) const {
    if (body) *body = nullptr;
    if (dynamic_cast<const CharacterMover*>(&collider)) return EntryKind::Character;
    if (collider.isStatic) return EntryKind::Static;
    if (collider.isTrigger) return EntryKind::Kinematic;
    PhysicsBody* b = collider.gameObject().GetComponent<PhysicsBody>();
    if (!b || !b->IsActiveAndEnabled() || b->isKinematic) return EntryKind::Kinematic;
    // The body drives the object's first collider that can be a body.
    for (const auto& c : collider.gameObject().components()) {
        const auto* other = dynamic_cast<const Collider*>(c.get());
        if (!other || dynamic_cast<const CharacterMover*>(other) || other->isStatic || other->isTrigger) continue;
        if (other != &collider) return EntryKind::Kinematic;
        if (body) *body = b;
        return EntryKind::Dynamic;
    }
    return EntryKind::Kinematic;
}

void PhysicsSystem::Join(Collider& collider) {
    if (const ColliderEntry* current = table_.Find(collider.entry_); current && current->in_world) return;
    const std::uint64_t key = table_.Insert(collider);
    ColliderEntry& entry = *table_.Find(key);
    entry.kind = KindFor(collider, &entry.body);
    if (!AddToWorld(key, entry)) {
        table_.Free(key);
        return;
    }
    // A still-leaving earlier entry stays chained, so destruction flushes its exits too.
    if (table_.Find(collider.entry_)) entry.previous_key = collider.entry_;
    collider.entry_ = key;
    collider.handle = std::uint32_t(key & 0xffffffffu);
    fresh_.push_back(key);
}

bool PhysicsSystem::AddToWorld(std::uint64_t key, ColliderEntry& entry) {
    Collider& c = *entry.collider;
    Transform& t = c.transform();
    const WorldPose pose = PoseOf(t);
    std::string error;
    entry.shape = c.LocalShape();
    entry.is_trigger = c.isTrigger;
    entry.is_static = c.isStatic;
    if (entry.kind == EntryKind::Character) {
        const auto& mover = static_cast<const CharacterMover&>(c);
        physics::CharacterDesc desc;
        desc.radius = mover.radius;
        desc.height = mover.height;
        desc.centre = mover.center;
        desc.step_offset = mover.stepOffset;
        desc.slope_limit_deg = mover.slopeLimit;
        desc.skin_width = mover.skinWidth;
        desc.position = pose.position;
        desc.user = key;
        desc.layer = c.layer;
        desc.layer_mask = std::uint32_t(c.layerMask);
        entry.character = world_->AddCharacter(desc, &error);
        if (entry.character.IsNull()) {
            ReportJoinFailure(c, error);
            return false;
        }
        entry.id = *world_->CharacterCollider(entry.character);
        entry.step_offset = mover.stepOffset;
        entry.slope_limit = mover.slopeLimit;
        entry.skin_width = mover.skinWidth;
    } else {
        physics::ColliderDesc desc;
        desc.shape = entry.shape;
        desc.position = pose.position;
        desc.rotation = pose.rotation;
        desc.scale = pose.scale;
        desc.kind = WorldKind(entry.kind);
        desc.mass = entry.body ? entry.body->mass : 1.0f;
        desc.is_trigger = c.isTrigger;
        desc.user = key;
        desc.layer = c.layer;
        desc.layer_mask = std::uint32_t(c.layerMask);
        entry.id = world_->AddCollider(desc, &error);
        if (entry.id.IsNull()) {
            ReportJoinFailure(c, error);
            return false;
        }
    }
    entry.in_world = true;
    if (entry.kind != EntryKind::Static) table_.AddFollower(key, t, t.Version(), pose.scale);
    if (entry.kind == EntryKind::Character) characters_.push_back(key);
    if (PhysicsBody* body = entry.body) {
        body->entry_ = key;
        world_->SetVelocity(entry.id, body->velocity_);
        world_->SetGravityEnabled(entry.id, body->useGravity);
        world_->SetFreezeRotation(entry.id, body->freezeRotation);
        body->applied_mass_ = body->mass;
        body->applied_gravity_ = body->useGravity;
        body->applied_freeze_ = body->freezeRotation;
        body->applied_kinematic_ = body->isKinematic;
    }
    return true;
}

void PhysicsSystem::ReportJoinFailure(const Collider& collider, const std::string& what) const {
    LogComponentError(collider, "not added to the physics world: " + what);
}

void PhysicsSystem::RemoveFromWorld(std::uint64_t key, ColliderEntry& entry) {
    if (!entry.in_world) return;
    if (PhysicsBody* body = entry.body; body && body->entry_ == key) {
        if (auto v = world_->GetVelocity(entry.id)) body->velocity_ = *v;  // kept for a later start
        body->entry_ = 0;
    }
    entry.body = nullptr;
    if (entry.kind == EntryKind::Character) world_->RemoveCharacter(entry.character);
    else world_->Remove(entry.id);
    entry.in_world = false;
    if (entry.kind == EntryKind::Character) std::erase(characters_, key);
    table_.RemoveFollower(key);
    leaving_.push_back(key);
}

void PhysicsSystem::Leave(Collider& collider) {
    const std::uint64_t key = collider.entry_;
    ColliderEntry* entry = table_.Find(key);
    collider.handle = 0;
    if (!entry || !entry->in_world) return;
    RemoveFromWorld(key, *entry);
    // With no overlap to end, the world will name it in no event: free it now, so that colliders
    // switched on and off while no step runs (a paused game) do not pile up entries.
    if (entry->partners.empty() && key != pointer_key_) {
        collider.entry_ = entry->previous_key;
        table_.Free(key);
    }
}

void PhysicsSystem::Forget(Collider& collider) {
    Leave(collider);
    std::uint64_t key = collider.entry_;
    collider.entry_ = 0;
    while (const ColliderEntry* entry = table_.Find(key)) {
        const std::uint64_t previous = entry->previous_key;
        FlushExits(key);
        if (pointer_key_ == key) pointer_key_ = 0;
        table_.Free(key);
        key = previous;
    }
}

void PhysicsSystem::Rebuild(Collider& collider) {
    Leave(collider);
    if (collider.IsActiveAndEnabled()) Join(collider);
}

void PhysicsSystem::BodyChanged(PhysicsBody& body, bool enabled) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &body);
    if (enabled && it == bodies_.end()) bodies_.push_back(&body);
    if (!enabled && it != bodies_.end()) bodies_.erase(it);
    if (!enabled) {
        if (ColliderEntry* e = table_.Find(body.entry_); e && e->in_world) {
            if (auto v = world_->GetVelocity(e->id)) body.velocity_ = *v;
            e->body = nullptr;
        }
        body.entry_ = 0;
    }
    // An object being deactivated takes its colliders out anyway.
    if (!body.gameObject().activeInHierarchy()) return;
    for (Collider* c : body.gameObject().GetComponents<Collider>()) {
        const ColliderEntry* e = table_.Find(c->entry_);
        if (e && e->in_world && KindFor(*c, nullptr) != e->kind) Rebuild(*c);
    }
}

// --- Sync --------------------------------------------------------------------------------------

void PhysicsSystem::SyncTransforms() { Sync(false); }

void PhysicsSystem::Sync(bool fields) {
    std::vector<Collider*> rebuild;
    // Colliders configured right after they were added (the usual way in code) count as
    // configured for the first query too.
    std::vector<std::uint64_t> fresh;
    fresh.swap(fresh_);
    for (std::uint64_t key : fresh) {
        ColliderEntry* e = table_.Find(key);
        if (!e || !e->in_world) continue;
        if (e->kind != EntryKind::Character &&
            (e->collider->isStatic != e->is_static || e->collider->isTrigger != e->is_trigger)) {
            rebuild.push_back(e->collider);
        } else {
            SyncFields(*e);
        }
    }
    for (Collider* c : rebuild) Rebuild(*c);
    rebuild.clear();
    fresh_.clear();  // the rebuilt ones just joined as configured

    // Poses: only the followers whose transforms (or parents) were set since the last sync.
    std::vector<ColliderTable::Follower>& followers = table_.followers();
    moved_.clear();
    table_.CollectMoved(moved_);
    // The followers, their transforms, parents and world records lie anywhere in memory.
    const std::size_t moved = moved_.size();
    for (std::size_t i = 0; i < moved; ++i) {
        if (i + 4 * kPushPrefetch < moved) __builtin_prefetch(&followers[moved_[i + 4 * kPushPrefetch]]);
        if (i + 2 * kPushPrefetch < moved) {
            const ColliderTable::Follower& ahead = followers[moved_[i + 2 * kPushPrefetch]];
            PrefetchTransform(ahead.transform);
            world_->PrefetchSlot(ahead.id);
        }
        if (i + kPushPrefetch < moved) {
            const ColliderTable::Follower& ahead = followers[moved_[i + kPushPrefetch]];
            if (const Transform* parent = ahead.transform->parent()) PrefetchTransform(parent);
            world_->Prefetch(ahead.id);
        }
        ColliderTable::Follower& f = followers[moved_[i]];
        const std::uint64_t version = f.transform->Version();
        if (version == f.version) continue;  // named twice, or a pose the world wrote itself
        f.version = version;
        PushPose(f);
    }
    if (!fields) return;

    // Fields: only the colliders told of a change, and the characters (whose fields every move
    // reads anyway; there are few).
    std::vector<std::uint64_t> marked;
    marked.swap(marked_);
    for (const std::uint64_t key : marked) {
        ColliderEntry* e = table_.Find(key);
        if (!e) continue;
        e->marked = false;
        // Static ones take their fields when they join again.
        if (!e->in_world || e->kind == EntryKind::Static || e->kind == EntryKind::Character) continue;
        const Collider& c = *e->collider;
        if (c.isStatic != e->is_static || c.isTrigger != e->is_trigger) {
            rebuild.push_back(e->collider);
            continue;
        }
        SyncFields(*e);
    }
    marked.clear();
    if (marked_.empty()) marked_.swap(marked);  // keeps the storage
    for (const std::uint64_t key : characters_)
        if (ColliderEntry* e = table_.Find(key)) SyncFields(*e);
    for (Collider* c : rebuild) Rebuild(*c);
}

void PhysicsSystem::FieldsChanged(Collider& collider) {
    ColliderEntry* e = table_.Find(collider.entry_);
    if (!e || !e->in_world || e->marked) return;
    e->marked = true;
    marked_.push_back(collider.entry_);
}

void PhysicsSystem::SyncFields(ColliderEntry& e) {
    const Collider& c = *e.collider;
    if (e.kind == EntryKind::Character) {
        SyncCharacterSettings(e, static_cast<const CharacterMover&>(c));
        return;
    }
    const ShapeDesc shape = c.LocalShape();
    if (!SameShape(shape, e.shape)) {
        std::string error;
        if (!world_->SetShape(e.id, shape, &error)) LogComponentError(c, "shape not changed: " + error);
        e.shape = shape;  // a bad shape is reported once, not in every step
    }
}

void PhysicsSystem::PushPose(ColliderTable::Follower& f) {
    ++poses_pushed_;
    const WorldPose pose = PoseOf(*f.transform);
    if (f.character) {
        world_->SetCharacterPosition(f.character_id, pose.position);
        return;
    }
    if (pose.scale != f.scale) {
        std::string error;
        if (!world_->SetScale(f.id, pose.scale, &error))
            if (const Collider* c = table_.FindCollider(f.key)) LogComponentError(*c, "scale not changed: " + error);
        f.scale = pose.scale;
    }
    world_->SetPose(f.id, pose.position, pose.rotation);
}

void PhysicsSystem::SyncMover(ColliderEntry& e) {
    SyncFields(e);
    ColliderTable::Follower& f = table_.FollowerOf(e);
    const std::uint64_t version = f.transform->Version();
    if (version == f.version) return;
    PushPose(f);
    f.version = version;
}

void PhysicsSystem::SyncCharacterSettings(ColliderEntry& e, const CharacterMover& mover) {
    const ShapeDesc shape = mover.LocalShape();
    if (!SameShape(shape, e.shape)) {
        std::string error;
        if (!world_->SetCharacterSize(e.character, mover.radius, mover.height, mover.center, &error))
            LogComponentError(mover, "size not changed: " + error);
        e.shape = shape;
    }
    if (mover.stepOffset != e.step_offset) {
        if (!world_->SetStepOffset(e.character, mover.stepOffset))
            LogComponentError(mover, "stepOffset must be >= 0 and finite");
        e.step_offset = mover.stepOffset;
    }
    if (mover.slopeLimit != e.slope_limit) {
        if (!world_->SetSlopeLimit(e.character, mover.slopeLimit))
            LogComponentError(mover, "slopeLimit must be within 0 to 90 degrees");
        e.slope_limit = mover.slopeLimit;
    }
    if (mover.skinWidth != e.skin_width) {
        std::string error;
        if (!world_->SetSkinWidth(e.character, mover.skinWidth, &error))
            LogComponentError(mover, "skinWidth not changed: " + error);
        e.skin_width = mover.skinWidth;
    }
}

void PhysicsSystem::SyncBodies() {
    std::vector<PhysicsBody*> changed;
    for (PhysicsBody* body : bodies_) {
        if (body->isKinematic != body->applied_kinematic_) {
            body->applied_kinematic_ = body->isKinematic;
            changed.push_back(body);
        }
        const ColliderEntry* e = table_.Find(body->entry_);
        if (!e || !e->in_world) continue;
        if (body->mass != body->applied_mass_) {
            if (!world_->SetMass(e->id, body->mass)) LogComponentError(*body, "mass must be positive and finite");
            body->applied_mass_ = body->mass;
        }
        if (body->useGravity != body->applied_gravity_) {
            world_->SetGravityEnabled(e->id, body->useGravity);
            body->applied_gravity_ = body->useGravity;
        }
        if (body->freezeRotation != body->applied_freeze_) {
            world_->SetFreezeRotation(e->id, body->freezeRotation);
            body->applied_freeze_ = body->freezeRotation;
        }
    }
    for (PhysicsBody* body : changed) BodyChanged(*body, true);
}

void PhysicsSystem::WriteBackBodies() {
    for (PhysicsBody* body : bodies_) {
        ColliderEntry* e = table_.Find(body->entry_);
        if (!e || !e->in_world) continue;
        const std::optional<physics::Pose> pose = world_->GetPose(e->id);
        if (!pose) continue;
        Transform& t = e->collider->transform();
        t.SetPositionAndRotation(pose->position, pose->rotation);
        table_.FollowerOf(*e).version = t.Version();
    }
}

// --- Stepping ----------------------------------------------------------------------------------

void PhysicsSystem::OnFixedStep(float dt) {
    SyncBodies();
    Sync(true);
    releasing_.swap(leaving_);
    leaving_.clear();
    world_->Step(dt);
    WriteBackBodies();
    DeliverTriggerEvents();
    FreeReleased();
}

void PhysicsSystem::FreeReleased() {
    for (std::uint64_t key : releasing_) {
        const ColliderEntry* e = table_.Find(key);
        if (e && e->in_world) continue;
        // The pointer's collider keeps its entry until the next pick tells its exit.
        if (e && key == pointer_key_) {
            leaving_.push_back(key);
            continue;
        }
        table_.Free(key);
    }
    releasing_.clear();
}

void PhysicsSystem::OnSceneUnloading(Scene&) {
    ++epoch_;
    table_.ForEach([](std::uint64_t, ColliderEntry& e) {
        if (e.anchor->alive) {
            e.collider->entry_ = 0;
            e.collider->handle = 0;
        }
    });
    for (PhysicsBody* b : bodies_) b->entry_ = 0;
    bodies_.clear();
    table_.Clear();
    marked_.clear();
    characters_.clear();
    leaving_.clear();
    releasing_.clear();
    pointer_key_ = 0;
    physics::WorldSettings settings;
    settings.gravity = world_->Gravity();
    // The world whose events are being delivered stays until that delivery has stopped.
    if (delivering_) retired_world_ = std::move(world_);
    world_ = std::make_unique<physics::PhysicsWorld>(settings);
}

// --- Queries -----------------------------------------------------------------------------------

Collider* PhysicsSystem::ColliderOf(std::uint64_t user) const {
    const ColliderEntry* e = table_.Find(user);
    return e ? e->collider : nullptr;
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                                 bool include_triggers) {
    SyncTransforms();
    const std::optional<physics::RayHit> hit = world_->RayCast(origin, direction, max_distance, include_triggers);
    if (!hit) return std::nullopt;
    Collider* collider = ColliderOf(hit->user);
    if (!collider) return std::nullopt;
    return RaycastHit{hit->point, hit->normal, hit->distance, collider};
}

// --- Characters and bodies ---------------------------------------------------------------------

std::uint32_t PhysicsSystem::MoveCharacter(CharacterMover& mover, const Vec3& motion) {
    ColliderEntry* e = table_.Find(mover.entry_);
    mover.velocity_ = Vec3(0);
    if (!e || !e->in_world) return mover.flags_ = kCollidedNone;
    if (!Finite(motion)) {
        LogComponentError(mover, "Move: the motion is not finite; not moved");
        return mover.flags_ = kCollidedNone;
    }
    SyncMover(*e);  // sizes and a position set by hand
    const Vec3 before = *world_->GetCharacterPosition(e->character);
    const std::optional<physics::CollisionFlags> flags = world_->Move(e->character, motion);
    const Vec3 after = *world_->GetCharacterPosition(e->character);
    Transform& t = mover.transform();
    t.SetPosition(after);
    table_.FollowerOf(*e).version = t.Version();
    const float dt = engine_.time().delta_time;
    mover.velocity_ = dt > 0 ? (after - before) / dt : Vec3(0);
    return mover.flags_ = flags ? ToFlags(*flags) : kCollidedNone;
}

bool PhysicsSystem::SimpleMoveCharacter(CharacterMover& mover, const Vec3& speed, float dt) {
    ColliderEntry* e = table_.Find(mover.entry_);
    if (!e || !e->in_world) {
        mover.velocity_ = Vec3(0);
        mover.flags_ = kCollidedNone;
        return false;
    }
    if (!Finite(speed)) {
        LogComponentError(mover, "SimpleMove: the speed is not finite; not moved");
        return mover.isGrounded();
    }
    if (!(dt > 0)) return mover.isGrounded();  // a paused frame moves nothing
    SyncMover(*e);
    const Vec3 before = *world_->GetCharacterPosition(e->character);
    world_->SimpleMove(e->character, Vec3(speed.x, 0, speed.z), dt);
    const Vec3 after = *world_->GetCharacterPosition(e->character);
    Transform& t = mover.transform();
    t.SetPosition(after);
    table_.FollowerOf(*e).version = t.Version();
    mover.velocity_ = (after - before) / dt;
    mover.flags_ = ToFlags(world_->LastFlags(e->character).value_or(physics::CollisionFlags::None));
    return mover.isGrounded();
}

std::optional<Vec3> PhysicsSystem::BodyVelocity(const PhysicsBody& body) const {
    const ColliderEntry* e = table_.Find(body.entry_);
    if (!e || !e->in_world) return std::nullopt;
    return world_->GetVelocity(e->id);
}

bool PhysicsSystem::SetBodyVelocity(PhysicsBody& body, const Vec3& velocity) {
    const ColliderEntry* e = table_.Find(body.entry_);
    return e && e->in_world && world_->SetVelocity(e->id, velocity);
}

}  // namespace st
