/*
 * Decides whether two collision objects overlap, from their shapes and world transforms.
 * ShapesOverlap sorts the pair by shape type, answers spheres against each shape and capsule
 * against capsule with direct distance formulas, and leaves capsule-box and box-box to Bullet's
 * GJK solver. Distances are compared strictly, so shapes that just touch do not overlap.
 * Transforms are read straight from the Bullet objects, so a pose still pending in a
 * ColliderRecord has to be written before the call.
 */
#include "engine/physics/shape_overlap.h"

#include <algorithm>
#include <utility>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace st::physics {
namespace {

// A capsule is the set of points within its radius of this segment, so capsule tests come down to
// segment distances. Both ends coincide for a sphere-like capsule.
struct Segment {
    btVector3 a;
    btVector3 b;
};

// A capsule's core segment in world space (our capsules stand on their local Y axis).
Segment CoreOf(const btCapsuleShape& capsule, const btTransform& t) {
    // Column 1 of the basis is the local Y axis in world space. The half height leaves out the
    // caps: height 2 with radius 0.5 gives 0.5.
    const btVector3 half = t.getBasis().getColumn(1) * capsule.getHalfHeight();
    return {t.getOrigin() - half, t.getOrigin() + half};
}

btScalar PointSegmentDistance2(const btVector3& p, const Segment& s) {
    const btVector3 ab = s.b - s.a;
    const btScalar len2 = ab.length2();
    // Position of the closest point along the segment, 0 at a and 1 at b. A segment without length
    // takes a, which avoids dividing by zero.
    const btScalar t = len2 > SIMD_EPSILON ? btClamped((p - s.a).dot(ab) / len2, btScalar(0), btScalar(1)) : 0;
    return (s.a + ab * t - p).length2();
}

// Squared distance between two segments (closest points of segments, after Ericson).
btScalar SegmentSegmentDistance2(const Segment& s1, const Segment& s2) {
    const btVector3 d1 = s1.b - s1.a;
    const btVector3 d2 = s2.b - s2.a;
    const btVector3 r = s1.a - s2.a;
    const btScalar a = d1.length2();
    const btScalar e = d2.length2();
    const btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    // The cases with a zero-length segment are split off because the general formula divides by
    // both squared lengths.
    if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) return r.length2();
    if (a <= SIMD_EPSILON) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= SIMD_EPSILON) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            // The denominator vanishes for parallel segments. Any start on the first one then
            // serves, so s is 0 and t follows from it.
            s = denom > SIMD_EPSILON ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                // Clamping t moves the point on the second segment, so s must be found again for
                // that end. For (0,0,0)-(1,0,0) and (2,1,0)-(2,3,0), t comes out as -0.5 and
                // becomes 0, s is 1, and the squared distance is 2.
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((s1.a + d1 * s) - (s2.a + d2 * t)).length2();
}

bool SphereBox(const btVector3& centre, btScalar radius, const btBoxShape& box, const btTransform& t) {
    // In the box's own axes, clamping the centre to the half extents gives the closest point of
    // the box. A centre inside is its own closest point, at distance 0. With half extents 1, a
    // centre at (1.5, 0, 0) and radius 0.5, 0.25 < 0.25 fails: touching only.
    const btVector3 local = t.invXform(centre);
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 closest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                            btClamped(local.z(), -half.z(), half.z()));
    return (local - closest).length2() < radius * radius;
}

// Convex cores apart by less than their margins, or cores intersecting.
bool GjkOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = tb.getOrigin() - ta.getOrigin();
    // Distance returns true for separated cores and measures without margins. A capsule's margin
    // is its radius, so a capsule of radius 0.5 and a box with margin 0.04 overlap once their
    // cores are closer than 0.54.
    if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, result)) {
        return result.distance < a.getMargin() + b.getMargin();
    }
    // False from Distance can also mean that the solver gave up; that counts as no overlap.
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

}  // namespace

bool ShapesOverlap(const btCollisionObject& first, const btCollisionObject& second) {
    const btCollisionObject* a = &first;
    const btCollisionObject* b = &second;
    int ta = a->getCollisionShape()->getShapeType();
    int tb = b->getCollisionShape()->getShapeType();
    // Order the pair: sphere < capsule < box.
    const auto rank = [](int type) {
        return type == SPHERE_SHAPE_PROXYTYPE ? 0 : type == CAPSULE_SHAPE_PROXYTYPE ? 1 : 2;
    };
    // Overlap is symmetric, so swapping does not change the answer and each mixed pair needs
    // handling in one order only. Types and objects must be swapped together, because the casts
    // below rely on the types.
    if (rank(ta) > rank(tb)) {
        std::swap(a, b);
        std::swap(ta, tb);
    }
    const btTransform& wa = a->getWorldTransform();
    const btTransform& wb = b->getWorldTransform();

    if (ta == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar ra = static_cast<const btSphereShape*>(a->getCollisionShape())->getRadius();
        const btVector3& ca = wa.getOrigin();
        if (tb == SPHERE_SHAPE_PROXYTYPE) {
            const btScalar r = ra + static_cast<const btSphereShape*>(b->getCollisionShape())->getRadius();
            return (wb.getOrigin() - ca).length2() < r * r;
        }
        if (tb == CAPSULE_SHAPE_PROXYTYPE) {
            const auto* capsule = static_cast<const btCapsuleShape*>(b->getCollisionShape());
            const btScalar r = ra + capsule->getRadius();
            return PointSegmentDistance2(ca, CoreOf(*capsule, wb)) < r * r;
        }
        if (tb == BOX_SHAPE_PROXYTYPE) {
            return SphereBox(ca, ra, *static_cast<const btBoxShape*>(b->getCollisionShape()), wb);
        }
    }
    if (ta == CAPSULE_SHAPE_PROXYTYPE && tb == CAPSULE_SHAPE_PROXYTYPE) {
        const auto* ca = static_cast<const btCapsuleShape*>(a->getCollisionShape());
        const auto* cb = static_cast<const btCapsuleShape*>(b->getCollisionShape());
        const btScalar r = ca->getRadius() + cb->getRadius();
        return SegmentSegmentDistance2(CoreOf(*ca, wa), CoreOf(*cb, wb)) < r * r;
    }
    // The casts need convex shapes, which holds for colliders since ColliderRecord stores a
    // btConvexShape.
    return GjkOverlap(*static_cast<const btConvexShape*>(a->getCollisionShape()), wa,
                      *static_cast<const btConvexShape*>(b->getCollisionShape()), wb);
}

}  // namespace st::physics
