#pragma once
// Exact yes/no overlap of two placed collider shapes (internal to st_physics), for trigger pairs
// the broadphase found: closed forms for sphere, capsule and sphere-box pairs, GJK distance
// (no penetration depth) for capsule-box and box-box, where box edges are rounded by Bullet's
// collision margin (at most 4 cm, less for thin boxes). Touching is not overlapping.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace st::physics {

bool ShapesOverlap(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace st::physics
