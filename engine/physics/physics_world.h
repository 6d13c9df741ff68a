#pragma once
// PhysicsWorld: the physics server. It owns every collider, rigid body and character mover and is
// driven through handles only; it knows nothing of scene objects or components (a wrapper maps
// handles to those through the `user` values).
//
// Colliders: box / sphere / capsule shapes with a centre offset and a scale, static, kinematic
// (moved by hand) or dynamic (a rigid body with mass), solid or trigger. A pose set by hand takes
// effect at once: a ray cast right after sees it.
//
// Triggers: Step(dt) takes the near pairs from Bullet's broadphase pair cache, tests the shapes
// of each pair with a trigger in it for exact overlap (touching does not count), and
// TriggerEvents() then lists enter / stay / exit for every overlapping pair in which at least
// one collider is a trigger and at least one is not static.
//   - Both directions of a pair are listed: (a, b) and (b, a); a trigger-trigger pair too.
//   - Order: by (collider, other); for one pair an exit comes before an enter.
//   - Exit is reported at the next Step after the overlap ends: by movement, by SetEnabled(false)
//     or Remove of either side. A collider disabled and enabled again between two steps gets an
//     exit and a fresh enter for each pair it still overlaps.
//   - Disabled colliders take part in nothing: no events, no ray hits, no blocking.
//   - Overlap is sampled once per Step, at the poses the step starts from.
//   - Pairs of two solids raise no events (contacts only push dynamic bodies).
//
// Cost: Remove and SetEnabled(false) scan Bullet's pair cache once (O(near pairs)); a per-step
// loop over all colliders is never run for triggers.
//
// Characters: capsule movers that collide and slide against solid colliders by convex sweeps,
// climb steps up to step_offset, refuse ground steeper than slope_limit and report the sides /
// above / below flags of their last move. A character also owns a kinematic collider (see
// CharacterCollider) so that triggers and rays see it.
//
// Bad input never leads to undefined behaviour: an unknown or removed handle, a handle of the
// wrong kind or an invalid description makes the call return false / nullopt / a null handle,
// with a message in *error where the call takes one.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/physics_types.h"

namespace st::physics {

class PhysicsWorld {
public:
    explicit PhysicsWorld(const WorldSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Colliders -----------------------------------------------------------------------------
    ColliderId AddCollider(const ColliderDesc& desc, std::string* error = nullptr);
    bool Remove(ColliderId id);  // a character's collider goes with RemoveCharacter only
    bool IsValid(ColliderId id) const;
    std::size_t ColliderCount() const;

    bool SetPose(ColliderId id, const glm::vec3& position, const glm::quat& rotation);
    // Hints that SetPose(id) will come soon, with no other effect: PrefetchSlot starts fetching
    // where the world finds the handle's record, Prefetch (a little later, once that arrived)
    // the record.
    void PrefetchSlot(ColliderId id) const;
    void Prefetch(ColliderId id) const;
    std::optional<Pose> GetPose(ColliderId id) const;  // dynamic bodies: the pose after the last Step
    bool SetShape(ColliderId id, const ShapeDesc& shape, std::string* error = nullptr);
    bool SetScale(ColliderId id, const glm::vec3& scale, std::string* error = nullptr);
    std::optional<ShapeDesc> GetShape(ColliderId id) const;
    bool SetEnabled(ColliderId id, bool enabled);
    std::optional<bool> IsEnabled(ColliderId id) const;
    bool SetUser(ColliderId id, std::uint64_t user);
    std::optional<std::uint64_t> GetUser(ColliderId id) const;
    std::optional<bool> IsTrigger(ColliderId id) const;
    std::optional<BodyKind> GetKind(ColliderId id) const;

    // --- Dynamic bodies (kind Dynamic; any other collider answers false / nullopt) ---------------
    bool SetVelocity(ColliderId id, const glm::vec3& velocity);
    std::optional<glm::vec3> GetVelocity(ColliderId id) const;
    bool SetAngularVelocity(ColliderId id, const glm::vec3& radians_per_second);
    std::optional<glm::vec3> GetAngularVelocity(ColliderId id) const;
    bool AddVelocityChange(ColliderId id, const glm::vec3& delta);  // instant, whatever the mass
    bool SetGravityEnabled(ColliderId id, bool enabled);
    std::optional<bool> IsGravityEnabled(ColliderId id) const;
    bool SetFreezeRotation(ColliderId id, bool frozen);
    std::optional<bool> IsRotationFrozen(ColliderId id) const;
    bool SetMass(ColliderId id, float mass);  // positive and finite, keeps the velocity
    std::optional<float> GetMass(ColliderId id) const;

    // --- Simulation ----------------------------------------------------------------------------
    bool SetGravity(const glm::vec3& gravity);  // false for a non-finite vector
    glm::vec3 Gravity() const;
    // One fixed step of dt seconds (dt > 0 and finite, else false and nothing happens).
    bool Step(float dt);
    // Events of the last Step, in the order described above.
    const std::vector<TriggerEvent>& TriggerEvents() const;

    // --- Queries -------------------------------------------------------------------------------
    // Closest hit along the ray within max_distance (clamped to 100 km). Triggers only when asked;
    // `ignore` skips one collider (a character's own capsule, say). A collider that contains the
    // origin is not hit.
    std::optional<RayHit> RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                  float max_distance, bool include_triggers = false,
                                  ColliderId ignore = {}) const;

    // --- Characters ----------------------------------------------------------------------------
    CharacterId AddCharacter(const CharacterDesc& desc, std::string* error = nullptr);
    bool RemoveCharacter(CharacterId id);
    bool IsValid(CharacterId id) const;
    // Collide-and-slide by a displacement; the flags of this move (also kept for LastFlags).
    // A disabled character does not move and reports no flags.
    std::optional<CollisionFlags> Move(CharacterId id, const glm::vec3& displacement);
    // Move by velocity * dt on the ground plane (velocity.y is ignored) plus the fall speed the
    // mover keeps itself under the world's gravity; returns whether it is grounded afterwards.
    std::optional<bool> SimpleMove(CharacterId id, const glm::vec3& velocity, float dt);
    std::optional<bool> IsGrounded(CharacterId id) const;  // touched ground in the last move
    std::optional<CollisionFlags> LastFlags(CharacterId id) const;
    std::optional<glm::vec3> GetCharacterPosition(CharacterId id) const;
    bool SetCharacterPosition(CharacterId id, const glm::vec3& position);  // teleport, no sweep
    bool SetCharacterSize(CharacterId id, float radius, float height, const glm::vec3& centre,
                          std::string* error = nullptr);
    bool SetStepOffset(CharacterId id, float step_offset);
    bool SetSlopeLimit(CharacterId id, float degrees);
    bool SetSkinWidth(CharacterId id, float skin_width, std::string* error = nullptr);
    bool SetCharacterEnabled(CharacterId id, bool enabled);
    // Current settings, position, enabled flag and user value.
    std::optional<CharacterDesc> GetCharacter(CharacterId id) const;
    // The character's capsule as a collider: for trigger events, ray hits, GetPose, SetEnabled and
    // SetUser. Calls that would reshape or move it (SetPose, SetShape, SetScale, Remove) refuse it.
    std::optional<ColliderId> CharacterCollider(CharacterId id) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace st::physics
