/*
 * Turns a shape description and a scale into a Bullet convex shape whose dimensions already
 * include the scale. The Make functions fill in a description without checking it; BuildShape
 * checks the sizes after scaling and passes capsules on to BuildUprightCapsule, which the
 * character code also calls for its sweep shapes. A failure yields a null shape, plus a message if
 * the caller passed a string.
 */
#include "engine/physics/shape_factory.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/bt_convert.h"

namespace st::physics {
namespace {

constexpr float kDefaultBoxMargin = 0.04f;
constexpr float kMaxDimension = 1.0e5f;

// Applied to scaled sizes, so a zero scale on an axis that counts is refused here too.
bool GoodLength(float v) { return std::isfinite(v) && v > 0.0f && v <= kMaxDimension; }
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

ShapeDesc ShapeDesc::MakeBox(const glm::vec3& half_extents, const glm::vec3& centre) {
    ShapeDesc d;
    d.type = ShapeType::Box;
    d.half_extents = half_extents;
    d.centre = centre;
    return d;
}

ShapeDesc ShapeDesc::MakeSphere(float radius, const glm::vec3& centre) {
    ShapeDesc d;
    d.type = ShapeType::Sphere;
    d.radius = radius;
    d.centre = centre;
    return d;
}

ShapeDesc ShapeDesc::MakeCapsule(float radius, float height, const glm::vec3& centre) {
    ShapeDesc d;
    d.type = ShapeType::Capsule;
    d.radius = radius;
    d.height = height;
    d.centre = centre;
    return d;
}

std::unique_ptr<btConvexShape> BuildUprightCapsule(float radius, float height, std::string* error) {
    if (!GoodLength(radius) || !std::isfinite(height) || height < 0.0f || height > kMaxDimension) {
        SetError(error, "capsule needs a positive radius and a height >= 0");
        return nullptr;
    }
    // Bullet wants the distance between the cap centres, not the end-to-end height. Height 2 with
    // radius 0.5 gives 1; height 0.6 would give -0.4, is clamped to 0 and leaves a sphere 1 high.
    const float cylinder = std::max(0.0f, height - 2.0f * radius);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

BuiltShape BuildShape(const ShapeDesc& desc, const glm::vec3& scale, std::string* error) {
    BuiltShape out;
    if (!Finite(scale) || !Finite(desc.centre)) {
        SetError(error, "shape centre and scale must be finite");
        return out;
    }
    // A mirrored scale does not change the size of these symmetric shapes, so the sign is dropped
    // here.
    const glm::vec3 s = glm::abs(scale);
    switch (desc.type) {
        case ShapeType::Box: {
            const glm::vec3 half = desc.half_extents * s;
            if (!GoodLength(half.x) || !GoodLength(half.y) || !GoodLength(half.z)) {
                SetError(error, "box half extents must be positive after scaling");
                return out;
            }
            // A smallest half extent of 0.1 gets a margin of 0.025; from 0.16 upwards the default
            // 0.04 applies.
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the outer size and shrinks the inner box by the margin; thin boxes
            // need a thinner margin so the inner box does not turn inside out.
            box->setMargin(std::min(kDefaultBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
            out.shape = std::move(box);
            break;
        }
        case ShapeType::Sphere: {
            // A sphere cannot stretch, so the largest axis decides: radius 0.5 with scale (1, 2,
            // 1) gives 1.
            const float r = desc.radius * std::max({s.x, s.y, s.z});
            if (!GoodLength(r)) {
                SetError(error, "sphere radius must be positive after scaling");
                return out;
            }
            out.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ShapeType::Capsule: {
            // The cross-section stays round, so the wider of X and Z sets the radius. Radius 0.5
            // and height 2 with scale (3, 1, 1) become radius 1.5 and height 2, which is a sphere
            // 3 high.
            out.shape = BuildUprightCapsule(desc.radius * std::max(s.x, s.z), desc.height * s.y, error);
            if (!out.shape) return out;
            break;
        }
        default:
            SetError(error, "unknown shape type");
            return out;
    }
    // Uses the signed scale, unlike the sizes: a centre at x = 1 with scale -2 belongs at x = -2.
    out.centre_offset = desc.centre * scale;
    return out;
}

}  // namespace st::physics
