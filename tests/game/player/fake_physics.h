/*
 * Gives player code movers that note what they are asked to do in place of moving anything. The
 * fake keeps one MoverRecord per GameObject and shares it with the movers it hands out, so a test
 * can read displacements and set ground or touch flags on the same record the code under test is
 * using. Asking for a record creates it, so a test may set flags before or after a mover is
 * requested. The scope object must outlive the code that uses the binding.
 */
#pragma once
// A physics binding for tests: movers record every move and report the ground and touch
// flags the test sets. Installed for the life of the object.
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/character_mover.h"
#include "game/player/player_physics.h"

namespace st::game::test {

struct MoverRecord {
    std::vector<Vec3> moves;        // Move displacements
    std::vector<Vec3> simpleMoves;  // SimpleMove speeds
    bool grounded = true;
    std::uint32_t flags = kCollidedBelow;
    float height = 2.0f;
    float slopeLimit = 45.0f;
    MoverShape shape;
};

class RecordingMotion : public CharacterMotion {
public:
    explicit RecordingMotion(std::shared_ptr<MoverRecord> r) : r_(std::move(r)) {}
    std::uint32_t Move(const Vec3& m) override {
        r_->moves.push_back(m);
        return r_->flags;
    }
    // Answers with the ground flag, while Move answers with the touch flags. The two are
    // independent, so a test that lifts the player off the ground has to set the one its code path
    // reads.
    bool SimpleMove(const Vec3& s) override {
        r_->simpleMoves.push_back(s);
        return r_->grounded;
    }
    bool isGrounded() const override { return r_->grounded; }
    std::uint32_t collisionFlags() const override { return r_->flags; }
    float height() const override { return r_->height; }
    void SetSlopeLimit(float d) override { r_->slopeLimit = d; }

private:
    std::shared_ptr<MoverRecord> r_;
};

class FakePhysics : public PlayerPhysics {
public:
    std::unique_ptr<CharacterMotion> RequireMover(GameObject& object, const MoverShape& shape) override {
        // Record must run first: it fills the map entry, and the next line copies that entry's
        // pointer. Without it the mover would hold a null record.
        Record(object).shape = shape;
        return std::make_unique<RecordingMotion>(records[&object]);
    }
    std::unique_ptr<CharacterMotion> FindMover(GameObject& object) override {
        Record(object);
        return std::make_unique<RecordingMotion>(records[&object]);
    }
    Vec3 BodyVelocity(const PhysicsBody&) override { return Vec3(0); }
    void SetBodyVelocity(PhysicsBody&, const Vec3&) override {}
    std::optional<RaycastHit> Raycast(const Vec3&, const Vec3&, float) override { return hit; }

    // The record of the object's mover (made on first use).
    MoverRecord& Record(const GameObject& object) {
        auto& r = records[&object];
        if (!r) r = std::make_shared<MoverRecord>();
        return *r;
    }

    std::map<const GameObject*, std::shared_ptr<MoverRecord>> records;
    // Returned for every raycast whatever its arguments, and empty until a test sets it, so rays
    // hit nothing by default.
    std::optional<RaycastHit> hit;
};

// Binds a FakePhysics while it lives.
class FakePhysicsScope {
public:
    FakePhysicsScope() {
        auto p = std::make_unique<FakePhysics>();
        // Taken before the move below, which leaves p null.
        physics = p.get();
        BindPlayerPhysics(std::move(p));
    }
    ~FakePhysicsScope() { BindPlayerPhysics(nullptr); }
    FakePhysicsScope(const FakePhysicsScope&) = delete;
    FakePhysicsScope& operator=(const FakePhysicsScope&) = delete;
    MoverRecord& mover(const GameObject& object) const { return physics->Record(object); }
    FakePhysics* physics;
};

}  // namespace st::game::test
