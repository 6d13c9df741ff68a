#pragma once
// Broadphase filter groups (internal to st_physics). Every collider plays one role; a pair of
// roles is only ever paired by the broadphase when it needs contact response (a dynamic body
// is involved) or may raise trigger events (a trigger and at least one non-static side).
// Static-static pairs never exist; characters meet solids through sweeps, not pairs.
#include <cstdint>

#include "engine/physics/physics_types.h"

namespace st::physics {

enum class Role : std::uint8_t {
    StaticSolid,
    KinematicSolid,
    DynamicSolid,
    StaticTrigger,
    MovingTrigger,  // kinematic or dynamic trigger
    Character,
    Count
};

inline constexpr int kQueryGroup = 1 << static_cast<int>(Role::Count);  // rays and sweeps

constexpr int GroupBit(Role role) { return 1 << static_cast<int>(role); }

constexpr Role RoleOf(BodyKind kind, bool is_trigger) {
    if (is_trigger) return kind == BodyKind::Static ? Role::StaticTrigger : Role::MovingTrigger;
    switch (kind) {
        case BodyKind::Static: return Role::StaticSolid;
        case BodyKind::Kinematic: return Role::KinematicSolid;
        case BodyKind::Dynamic: return Role::DynamicSolid;
    }
    return Role::StaticSolid;
}

constexpr bool IsTriggerRole(Role r) { return r == Role::StaticTrigger || r == Role::MovingTrigger; }
constexpr bool IsStaticRole(Role r) { return r == Role::StaticSolid || r == Role::StaticTrigger; }

// Symmetric by construction.
constexpr bool PairWanted(Role a, Role b) {
    if (a == Role::DynamicSolid || b == Role::DynamicSolid) return true;
    if (IsStaticRole(a) && IsStaticRole(b)) return false;
    return IsTriggerRole(a) || IsTriggerRole(b);
}

constexpr int MaskOf(Role role) {
    int mask = kQueryGroup;
    for (int i = 0; i < static_cast<int>(Role::Count); ++i) {
        if (PairWanted(role, static_cast<Role>(i))) mask |= GroupBit(static_cast<Role>(i));
    }
    return mask;
}

// What a solid-only query (character sweep, ray without triggers) may hit.
inline constexpr int kSolidMask = GroupBit(Role::StaticSolid) | GroupBit(Role::KinematicSolid) |
                                  GroupBit(Role::DynamicSolid) | GroupBit(Role::Character);
inline constexpr int kTriggerMask = GroupBit(Role::StaticTrigger) | GroupBit(Role::MovingTrigger);

}  // namespace st::physics
