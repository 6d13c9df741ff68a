#pragma once
// TriggerTracker: turns the narrowphase contacts of one step into trigger enter / stay / exit
// events (internal to st_physics). It reads the dispatcher's contact manifolds, which Bullet
// keeps only for pairs its broadphase pair cache found, so its cost follows the number of
// near pairs, never all pairs. A pair counts as overlapping when any contact point penetrates.
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include "engine/physics/physics_types.h"

namespace st::physics {

class TriggerTracker {
public:
    // `toggled` (sorted) holds the colliders disabled at some point since the last update: their
    // continuing pairs end and start again.
    void Update(btDispatcher& dispatcher, const std::vector<ColliderId>& toggled);
    const std::vector<TriggerEvent>& Events() const { return events_; }

private:
    struct Overlap {
        ColliderId collider;
        ColliderId other;
        std::uint64_t collider_user = 0;
        std::uint64_t other_user = 0;
    };

    void CollectOverlaps(btDispatcher& dispatcher);
    void EmitDifference(const std::vector<ColliderId>& toggled);

    std::vector<Overlap> previous_;
    std::vector<Overlap> current_;
    std::vector<TriggerEvent> events_;
};

}  // namespace st::physics
