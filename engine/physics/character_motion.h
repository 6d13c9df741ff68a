#pragma once
// Collide-and-slide of an upright capsule (internal to st_physics), in three passes as common
// character controllers do it:
//   up    the upward part of the motion, plus a lift by step_offset when walking on ground;
//   side  the horizontal part, sliding along walls (steep ground counts as a wall);
//   down  the downward part plus the lift taken back, landing on the first ground below; a
//         mover that walks on ground also settles onto walkable ground up to step_offset
//         lower (down ramps and stairs), and otherwise falls.
// A move whose lift carried the capsule onto ground steeper than the slope limit is redone
// without the lift, so steep slopes cannot be climbed in small steps.
// The capsule swept is the character's capsule grown by its skin width, so the real capsule
// stays a skin width away from solids.
#include <optional>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/physics_types.h"

namespace st::physics {

struct SweepHit {
    float fraction = 1.0f;   // of the swept motion
    glm::vec3 normal{0.0f};  // of the obstacle, facing the capsule
    glm::vec3 point{0.0f};   // on the obstacle
};

// Sweeps one capsule through a world against solid colliders, skipping the capsule's own object.
class CapsuleSweeper {
public:
    CapsuleSweeper(const btCollisionWorld& world, const btConvexShape& shape, const btCollisionObject* self)
        : world_(world), shape_(shape), self_(self) {}

    std::optional<SweepHit> Sweep(const glm::vec3& from, const glm::vec3& to) const;
    // Normal of the solid surface first met by a short ray straight down from `from`.
    std::optional<glm::vec3> SurfaceBelow(const glm::vec3& from, float reach) const;

private:
    const btCollisionWorld& world_;
    const btConvexShape& shape_;
    const btCollisionObject* self_;
};

struct MotionParams {
    float step_offset = 0.3f;
    float cos_slope_limit = 0.7071f;  // ground with normal.y at or above this is walkable
    float feet_below_centre = 1.0f;   // from the capsule's centre down to its lowest point
};

struct MotionResult {
    glm::vec3 centre{0.0f};
    CollisionFlags flags = CollisionFlags::None;
    bool on_walkable_ground = false;  // the move ended standing on walkable ground
};

MotionResult MoveCapsule(const CapsuleSweeper& sweeper, const MotionParams& params, const glm::vec3& centre,
                         const glm::vec3& displacement, bool was_grounded);

}  // namespace st::physics
