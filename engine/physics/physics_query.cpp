/*
 * Forwards a ray to the current engine's PhysicsSystem, which first pushes moved transforms into
 * the world, then turns the hit's key back into a Collider, or returns nothing.
 */
#include "engine/physics/physics_query.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"

namespace st::Physics {

std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                  bool include_triggers) {
    Engine* engine = Engine::Current();
    PhysicsSystem* system = engine ? engine->FindSystem<PhysicsSystem>() : nullptr;
    if (!system) return std::nullopt;  // no collider has ever joined: nothing to hit
    return system->Raycast(origin, direction, max_distance, include_triggers);
}

}  // namespace st::Physics
