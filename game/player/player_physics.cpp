#include "game/player/player_physics.h"

#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/physics/character_mover.h"

namespace st::game {
namespace {

// Moves its object by exactly the asked displacement and stands on the ground.
class StraightMotion : public CharacterMotion {
public:
    StraightMotion(GameObject& object, float height) : object_(&object), height_(height) {}
    std::uint32_t Move(const Vec3& motion) override {
        if (GameObject* o = object_.Get()) o->transform().Translate(motion);
        return kCollidedBelow;
    }
    bool SimpleMove(const Vec3& speed) override {
        Move(Vec3(speed.x, 0, speed.z) * Time::deltaTime());
        return true;
    }
    bool isGrounded() const override { return true; }
    std::uint32_t collisionFlags() const override { return kCollidedBelow; }
    float height() const override { return height_; }
    void SetSlopeLimit(float) override {}

private:
    Ref<GameObject> object_;
    float height_;
};

class StraightPhysics : public PlayerPhysics {
public:
    std::unique_ptr<CharacterMotion> RequireMover(GameObject& object, const MoverShape& shape) override {
        return std::make_unique<StraightMotion>(object, shape.height);
    }
    std::unique_ptr<CharacterMotion> FindMover(GameObject& object) override {
        return std::make_unique<StraightMotion>(object, MoverShape{}.height);
    }
    // Without a physics world a body has no velocity of its own: a set velocity moves the
    // body's object over this frame and nothing is kept.
    Vec3 BodyVelocity(const PhysicsBody&) override { return Vec3(0, 0, 0); }
    void SetBodyVelocity(PhysicsBody& body, const Vec3& v) override {
        body.gameObject().transform().Translate(Vec3(v.x, 0, v.z) * Time::deltaTime());
    }
    std::optional<RaycastHit> Raycast(const Vec3&, const Vec3&, float) override { return std::nullopt; }
};

std::unique_ptr<PlayerPhysics>& Installed() {
    static std::unique_ptr<PlayerPhysics> installed;
    return installed;
}

}  // namespace

PlayerPhysics& CurrentPlayerPhysics() {
    static StraightPhysics straight;
    return Installed() ? *Installed() : straight;
}

void BindPlayerPhysics(std::unique_ptr<PlayerPhysics> physics) { Installed() = std::move(physics); }

}  // namespace st::game
