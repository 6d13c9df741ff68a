#pragma once
// Queries against the physics world of the current engine (its PhysicsSystem). Colliders whose
// transforms were set by hand are seen at once.
#include <optional>

#include "engine/core/math.h"

namespace st {

class Collider;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
};

namespace Physics {
// Closest solid collider along the ray (triggers ignored unless asked for); a collider that
// contains the origin is not hit. Nothing for a zero or non-finite direction.
std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float max_distance = 1e6f,
                                  bool include_triggers = false);
}  // namespace Physics

}  // namespace st
