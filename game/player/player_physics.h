#pragma once
// What the player's movement asks of the physics layer: a capsule character mover, a body's
// velocity and a ray cast. By default these are the engine's physics components
// (CharacterMover, PhysicsBody, Physics::Raycast); tests bind their own with BindPlayerPhysics.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_query.h"

namespace st::game {

// The capsule mover of one object, as the player's components drive it. Flags are the
// engine's CollisionFlags (engine/physics/character_mover.h).
class CharacterMotion {
public:
    virtual ~CharacterMotion() = default;
    virtual std::uint32_t Move(const Vec3& motion) = 0;
    // Moves at a speed per second for this frame; applies gravity itself. True when grounded.
    virtual bool SimpleMove(const Vec3& speed_per_second) = 0;
    virtual bool isGrounded() const = 0;
    virtual std::uint32_t collisionFlags() const = 0;
    virtual float height() const = 0;
    virtual void SetSlopeLimit(float degrees) = 0;
};

struct MoverShape {
    float radius = 0.5f;
    float height = 2.0f;
    Vec3 center{0, 0, 0};
};

class PlayerPhysics {
public:
    virtual ~PlayerPhysics() = default;
    // The object's mover; one is added with `shape` when the object has none.
    virtual std::unique_ptr<CharacterMotion> RequireMover(GameObject& object, const MoverShape& shape) = 0;
    // The object's own mover, or nullptr when it has none.
    virtual std::unique_ptr<CharacterMotion> FindMover(GameObject& object) = 0;
    virtual Vec3 BodyVelocity(const PhysicsBody& body) = 0;
    virtual void SetBodyVelocity(PhysicsBody& body, const Vec3& velocity) = 0;
    virtual std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float max_distance) = 0;
};

// The installed binding, or the engine's physics components.
PlayerPhysics& CurrentPlayerPhysics();
// Installs a binding for the rest of the run (nullptr restores the engine's components).
void BindPlayerPhysics(std::unique_ptr<PlayerPhysics> physics);

}  // namespace st::game
