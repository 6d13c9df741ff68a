/*
 * Gives the player's movement one replaceable way to reach capsule movers, body velocities and ray
 * casts. CurrentPlayerPhysics chooses on each call between the binding held in Installed and a
 * built-in one that forwards to the engine. Movers come back as fresh wrappers around the object's
 * CharacterMover, so two wrappers of one object act on the same mover.
 */
#include "game/player/player_physics.h"

#include "engine/core/ref.h"
#include "engine/physics/character_mover.h"

namespace st::game {
namespace {

// The object's CharacterMover, held by a checked reference: a mover destroyed with its object
// ends the call that reaches it instead of dangling.
class MoverMotion : public CharacterMotion {
public:
    explicit MoverMotion(CharacterMover& mover) : mover_(&mover) {}
    std::uint32_t Move(const Vec3& motion) override { return mover_->Move(motion); }
    bool SimpleMove(const Vec3& speed) override { return mover_->SimpleMove(speed); }
    bool isGrounded() const override { return mover_->isGrounded(); }
    std::uint32_t collisionFlags() const override { return mover_->collisionFlags(); }
    float height() const override { return mover_->height; }
    void SetSlopeLimit(float degrees) override { mover_->slopeLimit = degrees; }

private:
    Ref<CharacterMover> mover_;
};

// The engine's physics components: the capsule mover, the body and the world's ray cast.
class ComponentPhysics : public PlayerPhysics {
public:
    std::unique_ptr<CharacterMotion> RequireMover(GameObject& object, const MoverShape& shape) override {
        CharacterMover* mover = object.GetComponent<CharacterMover>();
        // The shape matters only here: a mover already on the object keeps its own radius, height
        // and center.
        if (!mover) {
            auto added = std::make_unique<CharacterMover>();
            added->radius = shape.radius;
            added->height = shape.height;
            added->center = shape.center;
            // The move leaves added empty, so the pointer has to come from AddComponent's result.
            mover = static_cast<CharacterMover*>(&object.AddComponent(std::move(added)));
        }
        return std::make_unique<MoverMotion>(*mover);
    }
    std::unique_ptr<CharacterMotion> FindMover(GameObject& object) override {
        CharacterMover* mover = object.GetComponent<CharacterMover>();
        return mover ? std::make_unique<MoverMotion>(*mover) : nullptr;
    }
    Vec3 BodyVelocity(const PhysicsBody& body) override { return body.velocity(); }
    void SetBodyVelocity(PhysicsBody& body, const Vec3& v) override { body.SetVelocity(v); }
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float max_distance) override {
        return Physics::Raycast(origin, direction, max_distance);
    }
};

// A function-local static is built on first use, so binding works even during another file's
// static initialisation.
std::unique_ptr<PlayerPhysics>& Installed() {
    static std::unique_ptr<PlayerPhysics> installed;
    return installed;
}

}  // namespace

PlayerPhysics& CurrentPlayerPhysics() {
    static ComponentPhysics components;
    return Installed() ? *Installed() : components;
}

// The assignment destroys the former binding, so a reference to it obtained earlier from
// CurrentPlayerPhysics must not be used after this.
void BindPlayerPhysics(std::unique_ptr<PlayerPhysics> physics) { Installed() = std::move(physics); }

}  // namespace st::game
