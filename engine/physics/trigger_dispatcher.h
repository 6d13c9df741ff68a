#pragma once
// TriggerDispatcher: Bullet's collision dispatcher with one change (internal to st_physics).
// Each step it walks the broadphase pair cache; a pair with a trigger in it gets an exact
// yes/no shape test and, when overlapping, goes to the TriggerTracker. No contact manifold is
// kept for it. Solid pairs take Bullet's usual contact path for the rigid-body solver.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "engine/physics/trigger_tracker.h"

namespace st::physics {

class TriggerDispatcher : public btCollisionDispatcher {
public:
    TriggerDispatcher(btCollisionConfiguration* config, TriggerTracker& tracker);

    // Writes the pending poses (records.h) of the colliders in the pairs first.
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    TriggerTracker& tracker_;
};

}  // namespace st::physics
