#pragma once
// PhysicsSystem: the engine system that puts collider components into a PhysicsWorld and calls
// behaviours back. Created on first use by engine.System<PhysicsSystem>() (a collider that
// becomes active does that).
//
// Membership. A collider joins when it becomes active and enabled and leaves when disabled,
// deactivated or destroyed. Static colliders are placed once when they join. Kinematic ones
// (no PhysicsBody, triggers, kinematic bodies) follow their object's transform: a transform
// changed by anything (Transform::Version) is pushed before every ray cast, pointer pick and
// step. Dynamic bodies are moved by the step, which writes their pose back to the transform; a
// pose set by hand on them is a teleport. A changed world scale goes with the pose. Shape
// fields, isTrigger and isStatic changed on a joined non-static collider are taken at the next
// step once the collider is told (Collider::FieldsChanged; registry writes tell it), or by the
// first query after it joined (set right after AddComponent, say); static ones when they join
// again; a mover's sizes at its next move or step, untold. A change of
// isTrigger, isStatic or of what drives the collider (body added, removed, made kinematic)
// rebuilds it in the world: its overlaps give an exit and an enter.
//
// Trigger events. OnFixedStep(dt): sync as above, step, then deliver the step's events to every
// enabled behaviour of each collider's object (inactive objects get none), guarded, in this
// order: every exit, then every enter, then every stay; within each by the world's order.
//   - A collider that left gives its exits at the next step, naming it (its object may be
//     inactive by then: the other side is still told).
//   - A collider destroyed before that step gives its exits when it is destroyed, while both
//     components still exist; the world's later report of them is dropped.
//   - Scene unloading ends everything without events.
//
// Pointer picking (OnInput, the first hook of a frame): the pointer ray source gives the ray;
// the closest solid collider it hits (triggers too when pointerHitsTriggers) is the one under
// the pointer; its object's behaviours get OnPointerEnter when it becomes so, OnPointerOver in
// every frame it is (the entering frame included) and OnPointerExit when it stops being so. The
// primary button's "went down this frame" is read from the input system in those callbacks:
// that system is created before this one, so its frame is already open. The layer that owns
// cameras installs the source (SetPointerRaySource); without one nothing is under the pointer.
//
// Cost: the transforms of non-static colliders are watched (engine/core/transform_changes.h),
// so a query or step pushes the ones set since the last push (their own or a parent's values,
// or a new parent) and an unmoved collider costs nothing there. A step looks at the fields of
// the colliders told of a change and of the characters only. Delivery is per event, with no
// loop over colliders. See the "Physics" section of docs/PERFORMANCE.md.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider_table.h"
#include "engine/physics/physics_query.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pointer_ray.h"

namespace st {

class CharacterMover;
class PhysicsBody;

class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    physics::PhysicsWorld& world() { return *world_; }
    std::size_t ColliderCount() const { return table_.Size(); }
    // Poses handed to the world because a transform moved, since the system was made (an
    // unmoved collider costs none).
    std::uint64_t PosesPushed() const { return poses_pushed_; }

    // --- Component hooks -------------------------------------------------------------------------
    void Join(Collider& collider);
    void Leave(Collider& collider);
    void Forget(Collider& collider);  // destroyed: delivers its pending exits now
    void BodyChanged(PhysicsBody& body, bool enabled);
    // Its fields were written: taken at the next step.
    void FieldsChanged(Collider& collider);

    // Pushes every transform changed since the last push to the world (ray casts and pointer
    // picks do this first; steps also take changed collider fields).
    void SyncTransforms();

    // --- Queries ---------------------------------------------------------------------------------
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                      bool include_triggers);
    // The collider component a world user value names, null when gone.
    Collider* ColliderOf(std::uint64_t user) const;

    // --- Characters and bodies -------------------------------------------------------------------
    std::uint32_t MoveCharacter(CharacterMover& mover, const Vec3& motion);
    bool SimpleMoveCharacter(CharacterMover& mover, const Vec3& speed, float dt);
    std::optional<Vec3> BodyVelocity(const PhysicsBody& body) const;
    bool SetBodyVelocity(PhysicsBody& body, const Vec3& velocity);

    // --- Pointer ---------------------------------------------------------------------------------
    void SetPointerRaySource(PointerRaySource source) { pointer_source_ = std::move(source); }
    bool pointerHitsTriggers = false;
    Collider* PointerCollider() const { return ColliderOf(pointer_key_); }

    // --- Frame hooks -----------------------------------------------------------------------------
    void OnInput() override;
    void OnFixedStep(float dt) override;
    void OnSceneUnloading(Scene& scene) override;

private:
    EntryKind KindFor(const Collider& collider, PhysicsBody** body) const;
    bool AddToWorld(std::uint64_t key, ColliderEntry& entry);
    void RemoveFromWorld(std::uint64_t key, ColliderEntry& entry);
    void Rebuild(Collider& collider);
    // Pushes moved transforms; with `fields` also the fields of the colliders told of a change
    // and of the characters (steps only).
    void Sync(bool fields);
    void SyncFields(ColliderEntry& entry);
    void PushPose(ColliderTable::Follower& follower);
    void SyncMover(ColliderEntry& entry);
    void SyncCharacterSettings(ColliderEntry& entry, const CharacterMover& mover);
    void SyncBodies();
    void WriteBackBodies();
    void ReportJoinFailure(const Collider& collider, const std::string& what) const;

    // Trigger delivery (physics_system_triggers.cpp).
    void DeliverTriggerEvents();
    // Enter and exit: keeps the partner lists, then tells. False once the scene went away.
    bool DeliverChange(const physics::TriggerEvent& event);
    void FlushExits(std::uint64_t key);
    // Calls every enabled behaviour of `self`'s object; false once the scene went away.
    bool Notify(ColliderEntry& self, Collider& other, physics::TriggerPhase phase);
    void FreeReleased();

    // Pointer picking (physics_system_pointer.cpp).
    void UpdatePointer();
    void NotifyPointer(std::uint64_t key, int which);

    Engine& engine_;
    std::unique_ptr<physics::PhysicsWorld> world_;
    std::unique_ptr<physics::PhysicsWorld> retired_world_;  // unloaded while delivering
    ColliderTable table_;
    std::vector<std::uint64_t> leaving_;    // left since the last step
    std::vector<std::uint64_t> releasing_;  // left before the step being delivered
    std::vector<PhysicsBody*> bodies_;      // enabled bodies
    std::vector<std::uint32_t> enters_;     // scratch: indices of the step's enter events
    std::vector<std::uint64_t> fresh_;      // joined since the last sync
    std::vector<std::uint64_t> moved_;      // scratch: follower slots named by the last sync
    std::vector<std::uint64_t> marked_;     // told of changed fields since the last step
    std::vector<std::uint64_t> characters_; // keys of the characters in the world
    bool delivering_ = false;
    std::uint64_t poses_pushed_ = 0;
    std::uint64_t epoch_ = 0;  // grows on every scene unload, to stop a delivery

    PointerRaySource pointer_source_;
    std::uint64_t pointer_key_ = 0;
};

}  // namespace st
