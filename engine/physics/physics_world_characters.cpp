// PhysicsWorld: character movers. Each character owns a kinematic capsule collider (role
// Character) that triggers and rays see; its moves are convex sweeps of the capsule grown by the
// skin width (character_motion.h).
#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/physics/character_motion.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_factory.h"
#include "engine/physics/world_impl.h"

namespace st::physics {
namespace {

// Shared upper limit for radius, height, step offset and skin width. Comparing against it also
// rejects infinity, so these values need no separate finite test.
constexpr float kMaxSize = 1.0e4f;

bool ValidSize(float radius, float height, const glm::vec3& centre, std::string* error) {
    // The ranges are written as negated positives so that NaN is refused too: a comparison with
    // NaN is false, and the negation turns that into an error. A height of 0 is accepted because
    // BuildUprightCapsule then makes a sphere of the given radius.
    if (!(radius > 0.0f && radius <= kMaxSize) || !(height >= 0.0f && height <= kMaxSize) || !IsFinite(centre)) {
        SetError(error, "character needs a positive radius, a height >= 0 and a finite centre");
        return false;
    }
    return true;
}

bool ValidStepOffset(float v) { return v >= 0.0f && v <= kMaxSize; }
bool ValidSlopeLimit(float v) { return v >= 0.0f && v <= 90.0f; }

// The capsule collider and the sweep shape for a size; false with *error on bad sizes.
bool BuildCharacterShapes(float radius, float height, float skin, const glm::vec3& centre, BuiltShape& collider,
                          std::unique_ptr<btConvexShape>& sweep, std::string* error) {
    // The collider keeps the true size, so triggers and rays do not see the skin. The sweep
    // capsule grows by the skin on every side, hence twice in the end-to-end height: radius 0.5,
    // height 2 and skin 0.08 give 0.58 and 2.16, and the straight part stays 1.0 long in both. The
    // sweep shape carries no centre offset, so Move adds the centre itself.
    collider = BuildShape(ShapeDesc::MakeCapsule(radius, height, centre), glm::vec3(1.0f), error);
    sweep = BuildUprightCapsule(radius + skin, height + 2.0f * skin, error);
    return collider.shape && sweep;
}

}  // namespace

// Checks all input and builds both shapes before anything is stored, so a refused description
// leaves the world as it was. On success two records exist that refer to each other by handle.
CharacterId PhysicsWorld::AddCharacter(const CharacterDesc& desc, std::string* error) {
    if (!ValidSize(desc.radius, desc.height, desc.centre, error)) return {};
    if (!ValidStepOffset(desc.step_offset) || !ValidSlopeLimit(desc.slope_limit_deg) ||
        !(desc.skin_width >= 0.0f && desc.skin_width <= kMaxSize) || !IsFinite(desc.position)) {
        SetError(error, "character needs step_offset >= 0, slope_limit_deg in [0, 90], skin_width >= 0 "
                        "and a finite position");
        return {};
    }
    // Must come before LayerBit below, which turns the layer number into a bit.
    if (desc.layer < 0 || desc.layer >= kLayerCount) {
        SetError(error, "collision layer must be 0 to 31, got " + std::to_string(desc.layer));
        return {};
    }
    BuiltShape collider_shape;
    auto character = std::make_unique<CharacterRecord>();
    if (!BuildCharacterShapes(desc.radius, desc.height, desc.skin_width, desc.centre, collider_shape,
                              character->sweep_shape, error)) {
        return {};
    }
    character->radius = desc.radius;
    character->height = desc.height;
    character->centre = desc.centre;
    character->step_offset = desc.step_offset;
    character->slope_limit_deg = desc.slope_limit_deg;
    character->skin_width = desc.skin_width;
    character->position = desc.position;

    auto collider = std::make_unique<ColliderRecord>();
    collider->shape = std::move(collider_shape.shape);
    collider->centre_offset = collider_shape.centre_offset;
    collider->shape_desc = ShapeDesc::MakeCapsule(desc.radius, desc.height, desc.centre);
    collider->kind = BodyKind::Kinematic;
    collider->role = Role::Character;
    // The enabled flag and the user value live on the collider record alone; Move and GetCharacter
    // read them from there.
    collider->enabled = desc.enabled;
    collider->user = desc.user;
    collider->layer_bit = LayerBit(desc.layer);
    collider->layer_mask = desc.layer_mask;

    // Taken before std::move empties `character`; it is needed once more to store the collider's
    // handle.
    CharacterRecord& stored = *character;
    const CharacterId id = impl_->characters.Insert(std::move(character));
    // Each record needs the other's handle. The character goes in first so that the collider
    // already knows its owner when it enters the world.
    collider->character = id;
    stored.collider = impl_->Insert(std::move(collider), desc.position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return id;
}

bool PhysicsWorld::RemoveCharacter(CharacterId id) {
    const CharacterRecord* character = impl_->characters.Get(id);
    if (!character) return false;
    // The collider goes first because its handle is read from the character record, which Take
    // then removes.
    impl_->Erase(character->collider);
    impl_->characters.Take(id);
    return true;
}

bool PhysicsWorld::IsValid(CharacterId id) const { return impl_->characters.Get(id) != nullptr; }

// Sweeps the grown capsule from the current position, then stores the new position and flags and
// takes the collider along. An unknown handle or a non-finite displacement gives nullopt and
// changes nothing.
std::optional<CollisionFlags> PhysicsWorld::Move(CharacterId id, const glm::vec3& displacement) {
    CharacterRecord* character = impl_->characters.Get(id);
    if (!character || !IsFinite(displacement)) return std::nullopt;
    // The collider lives exactly as long as its character: AddCharacter creates both and
    // RemoveCharacter erases both. Code that drops one without the other would break this lookup.
    ColliderRecord& collider = *impl_->colliders.Get(character->collider);
    if (!collider.enabled) {
        // Clearing the flags makes IsGrounded answer false after this call, and the first move
        // after enabling starts as not grounded.
        character->last_flags = CollisionFlags::None;
        return CollisionFlags::None;
    }
    const CapsuleSweeper sweeper(impl_->world, *character->sweep_shape, collider.object.get());
    MotionParams params;
    params.step_offset = character->step_offset;
    // The default limit of 45 degrees gives about 0.707; a steeper limit gives a smaller cosine.
    params.cos_slope_limit = std::cos(glm::radians(character->slope_limit_deg));
    // Distance from the capsule's centre to the lowest point of the grown capsule. Height 2,
    // radius 0.5 and skin 0.08 give 1.08. A height below twice the radius makes a sphere, so the
    // radius takes over: height 0.6 gives 0.58.
    params.feet_below_centre = std::max(character->height * 0.5f, character->radius) + character->skin_width;
    // Has to be read here, since last_flags is overwritten with this move's result below.
    const bool was_grounded = HasFlag(character->last_flags, CollisionFlags::Below);
    const MotionResult result =
        MoveCapsule(sweeper, params, character->position + character->centre, displacement, was_grounded);

    // The sweep works on the capsule's centre, while `position` is the character's own origin.
    character->position = result.centre - character->centre;
    character->last_flags = result.flags;
    // Without this reset SimpleMove would keep adding gravity while the character stands. Ground
    // that is not walkable leaves the fall speed alone.
    if (result.on_walkable_ground) character->fall_speed = 0.0f;
    // A positive fall speed means rising, so hitting something above stops it; a negative one is
    // kept.
    if (HasFlag(result.flags, CollisionFlags::Above) && character->fall_speed > 0.0f) character->fall_speed = 0.0f;
    impl_->Place(collider, character->position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return result.flags;
}

// Adds gravity to the kept fall speed first and then moves by the new speed. With gravity -10 and
// dt 0.1, a character at rest gets speed -1 and moves down 0.1; if the ground is walkable, Move
// resets the speed and the next call presses down by the same 0.1.
std::optional<bool> PhysicsWorld::SimpleMove(CharacterId id, const glm::vec3& velocity, float dt) {
    CharacterRecord* character = impl_->characters.Get(id);
    if (!character || !IsFinite(velocity) || !(dt > 0.0f) || !std::isfinite(dt)) return std::nullopt;
    character->fall_speed += impl_->world.getGravity().y() * dt;
    const glm::vec3 displacement(velocity.x * dt, character->fall_speed * dt, velocity.z * dt);
    const std::optional<CollisionFlags> flags = Move(id, displacement);
    // Uses the Below flag, as IsGrounded does, and not whether the ground was walkable.
    return flags && HasFlag(*flags, CollisionFlags::Below);
}

// Reads the flags stored by the last Move and makes no new sweep, so a teleport or a change in the
// surroundings shows only after the next Move. Before the first Move the answer is false.
std::optional<bool> PhysicsWorld::IsGrounded(CharacterId id) const {
    const CharacterRecord* character = impl_->characters.Get(id);
    if (!character) return std::nullopt;
    return HasFlag(character->last_flags, CollisionFlags::Below);
}

std::optional<CollisionFlags> PhysicsWorld::LastFlags(CharacterId id) const {
    const CharacterRecord* character = impl_->characters.Get(id);
    if (!character) return std::nullopt;
    return character->last_flags;
}

std::optional<glm::vec3> PhysicsWorld::GetCharacterPosition(CharacterId id) const {
    const CharacterRecord* character = impl_->characters.Get(id);
    if (!character) return std::nullopt;
    return character->position;
}

bool PhysicsWorld::SetCharacterPosition(CharacterId id, const glm::vec3& position) {
    CharacterRecord* character = impl_->characters.Get(id);
    if (!character || !IsFinite(position)) return false;
    character->position = position;
    character->fall_speed = 0.0f;  // a teleport starts from rest
    // Keeps the collider's pose equal to the character's position, as Move does.
    impl_->Place(*impl_->colliders.Get(character->collider), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return true;
}

// Builds both shapes from the new size and the current skin width before changing a field, so a
// failure keeps the old size intact. The position stays as it is.
bool PhysicsWorld::SetCharacterSize(CharacterId id, float radius, float height, const glm::vec3& centre,
                                    std::string* error) {
    CharacterRecord* character = impl_->characters.Get(id);
    if (!character) {
        SetError(error, "no such character");
        return false;
    }
    if (!ValidSize(radius, height, centre, error)) return false;
    BuiltShape collider_shape;
    std::unique_ptr<btConvexShape> sweep;
    if (!BuildCharacterShapes(radius, height, character->skin_width, centre, collider_shape, sweep, error)) {
        return false;
    }
    character->radius = radius;
    character->height = height;
    character->centre = centre;
    character->sweep_shape = std::move(sweep);
    ColliderRecord& collider = *impl_->colliders.Get(character->collider);
    collider.shape_desc = ShapeDesc::MakeCapsule(radius, height, centre);
    // Bullet's collision object holds a plain pointer to its shape, so the collider's shape is
    // exchanged through the world, not by assignment like the sweep shape.
    impl_->Reshape(collider, std::move(collider_shape));
    return true;
}

bool PhysicsWorld::SetStepOffset(CharacterId id, float step_offset) {
    CharacterRecord* character = impl_->characters.Get(id);
    if (!character || !ValidStepOffset(step_offset)) return false;
    // No shape depends on the step offset or the slope limit; Move reads both afresh, so a change
    // counts from the next move.
    character->step_offset = step_offset;
    return true;
}

bool PhysicsWorld::SetSlopeLimit(CharacterId id, float degrees) {
    CharacterRecord* character = impl_->characters.Get(id);
    if (!character || !ValidSlopeLimit(degrees)) return false;
    character->slope_limit_deg = degrees;
    return true;
}

bool PhysicsWorld::SetSkinWidth(CharacterId id, float skin_width, std::string* error) {
    CharacterRecord* character = impl_->characters.Get(id);
    if (!character) {
        SetError(error, "no such character");
        return false;
    }
    if (!(skin_width >= 0.0f && skin_width <= kMaxSize)) {
        SetError(error, "skin width must be >= 0 and finite");
        return false;
    }
    // Only the sweep capsule depends on the skin, so the collider is left alone. The sizes must
    // follow the same formula as in BuildCharacterShapes. The old skin and shape stay in place if
    // building fails.
    std::unique_ptr<btConvexShape> sweep =
        BuildUprightCapsule(character->radius + skin_width, character->height + 2.0f * skin_width, error);
    if (!sweep) return false;
    character->skin_width = skin_width;
    character->sweep_shape = std::move(sweep);
    return true;
}

bool PhysicsWorld::SetCharacterEnabled(CharacterId id, bool enabled) {
    const CharacterRecord* character = impl_->characters.Get(id);
    if (!character) return false;
    // This is the flag that Move tests.
    impl_->SetEnabled(*impl_->colliders.Get(character->collider), enabled);
    return true;
}

std::optional<CharacterDesc> PhysicsWorld::GetCharacter(CharacterId id) const {
    const CharacterRecord* character = impl_->characters.Get(id);
    if (!character) return std::nullopt;
    const ColliderRecord& collider = *impl_->colliders.Get(character->collider);
    CharacterDesc desc;
    desc.radius = character->radius;
    desc.height = character->height;
    desc.centre = character->centre;
    desc.step_offset = character->step_offset;
    desc.slope_limit_deg = character->slope_limit_deg;
    desc.skin_width = character->skin_width;
    desc.position = character->position;
    // Changes made through the collider's handle therefore show up here as well.
    desc.enabled = collider.enabled;
    desc.user = collider.user;
    return desc;
}

// The handle is set once in AddCharacter and stays the same through moves and size changes.
std::optional<ColliderId> PhysicsWorld::CharacterCollider(CharacterId id) const {
    const CharacterRecord* character = impl_->characters.Get(id);
    if (!character) return std::nullopt;
    return character->collider;
}

}  // namespace st::physics
