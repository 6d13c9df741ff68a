#pragma once
// A physics binding for player tests that need no world: movers move their object by exactly
// the asked displacement and stand on the ground; a body's set velocity moves its object over
// the frame.
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/physics/character_mover.h"
#include "game/player/player_physics.h"

namespace st::game::test {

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
    Vec3 BodyVelocity(const PhysicsBody&) override { return Vec3(0, 0, 0); }
    void SetBodyVelocity(PhysicsBody& body, const Vec3& v) override {
        body.gameObject().transform().Translate(Vec3(v.x, 0, v.z) * Time::deltaTime());
    }
    std::optional<RaycastHit> Raycast(const Vec3&, const Vec3&, float) override { return std::nullopt; }
};

// Binds StraightPhysics while it lives.
struct StraightPhysicsScope {
    StraightPhysicsScope() { BindPlayerPhysics(std::make_unique<StraightPhysics>()); }
    ~StraightPhysicsScope() { BindPlayerPhysics(nullptr); }
    StraightPhysicsScope(const StraightPhysicsScope&) = delete;
    StraightPhysicsScope& operator=(const StraightPhysicsScope&) = delete;
};

}  // namespace st::game::test
