#pragma once
// Plain data of the physics server: handles, collider and character descriptions, trigger
// events, ray hits and a character's collision flags. Nothing here knows Bullet.
//
// Units are world units (metres) and seconds; +Y is up. Rotations are unit quaternions.
#include <compare>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace st::physics {

// A generation-checked handle. The default value names nothing; the handle of a removed item
// never becomes valid again, even when its slot is reused. Handles order by (slot, generation).
template <class Tag>
struct Handle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 only in the null handle

    constexpr bool IsNull() const { return generation == 0; }
    friend constexpr auto operator<=>(const Handle&, const Handle&) = default;
};

using ColliderId = Handle<struct ColliderTag>;
using CharacterId = Handle<struct CharacterTag>;

enum class ShapeType : std::uint8_t { Box, Sphere, Capsule };

// A shape in the collider's local axes, before the collider's scale is applied.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 half_extents{0.5f};  // Box
    float radius = 0.5f;           // Sphere, Capsule
    float height = 2.0f;           // Capsule: end to end along local Y, caps included
    glm::vec3 centre{0.0f};        // offset of the shape from the collider's origin

    static ShapeDesc MakeBox(const glm::vec3& half_extents, const glm::vec3& centre = glm::vec3(0.0f));
    static ShapeDesc MakeSphere(float radius, const glm::vec3& centre = glm::vec3(0.0f));
    static ShapeDesc MakeCapsule(float radius, float height, const glm::vec3& centre = glm::vec3(0.0f));
};

enum class BodyKind : std::uint8_t {
    Static,     // town geometry; may be moved by hand, but is meant to stay
    Kinematic,  // moved by hand only (SetPose); keeps that pose through Step
    Dynamic,    // a rigid body with mass, moved by Step
};

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

struct ColliderDesc {
    ShapeDesc shape;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Scale applied to the shape: box half extents per axis; sphere radius by the largest axis;
    // capsule radius by the larger of X and Z, height by Y; the centre per axis.
    glm::vec3 scale{1.0f};
    BodyKind kind = BodyKind::Static;
    float mass = 1.0f;  // Dynamic only
    bool is_trigger = false;
    bool enabled = true;
    std::uint64_t user = 0;  // opaque value handed back in events and hits
    // Collision layer (0 to 31) and the layers this collider meets: two colliders are paired
    // (contacts, trigger events) only when each one's mask holds the other's layer. Rays and
    // character sweeps ignore layers.
    int layer = 0;
    std::uint32_t layer_mask = kAllLayers;
};

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class TriggerPhase : std::uint8_t { Enter, Stay, Exit };

// One side of an overlapping pair in which at least one collider is a trigger: `collider`'s
// owner is to be told that `other` entered, stays in or left it. Every pair is reported in both
// directions, so a wrapper only ever calls the owner of `collider`. The user values are those of
// the last step in which both lived, so exits of removed colliders still carry them.
struct TriggerEvent {
    ColliderId collider;
    ColliderId other;
    std::uint64_t collider_user = 0;
    std::uint64_t other_user = 0;
    TriggerPhase phase = TriggerPhase::Enter;

    friend bool operator==(const TriggerEvent&, const TriggerEvent&) = default;
};

struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // surface normal at the hit, facing the ray's origin
    float distance = 0.0f;   // from the origin along the ray
    ColliderId collider;
    std::uint64_t user = 0;
};

// Where a character touched something during its last move (values as in common engines).
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

// A capsule character mover. `position` is the character's origin; the capsule's centre sits at
// position + centre (world axes: the mover never turns).
struct CharacterDesc {
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included; below 2 * radius the capsule is a sphere
    glm::vec3 centre{0.0f};
    float step_offset = 0.3f;       // highest step climbed without being blocked
    float slope_limit_deg = 45.0f;  // steepest ground walked up, degrees from horizontal
    float skin_width = 0.08f;       // gap kept between the capsule and solid colliders
    glm::vec3 position{0.0f};
    bool enabled = true;
    std::uint64_t user = 0;
    int layer = 0;  // as for colliders
    std::uint32_t layer_mask = kAllLayers;
};

struct WorldSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
};

}  // namespace st::physics
