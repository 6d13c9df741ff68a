#include "engine/physics/trigger_dispatcher.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/collision_groups.h"
#include "engine/physics/records.h"
#include "engine/physics/shape_overlap.h"

namespace st::physics {

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config, TriggerTracker& tracker)
    : btCollisionDispatcher(config), tracker_(tracker) {
    setNearCallback(&TriggerDispatcher::NearCallback);
}

void TriggerDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
    btBroadphasePairArray& array = pairs->getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) {
        WritePendingPoseOf(static_cast<const btCollisionObject*>(array[i].m_pProxy0->m_clientObject));
        WritePendingPoseOf(static_cast<const btCollisionObject*>(array[i].m_pProxy1->m_clientObject));
    }
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    const btBroadphaseProxy& pa = *pair.m_pProxy0;
    const btBroadphaseProxy& pb = *pair.m_pProxy1;
    // The filter group is the collider's role: trigger pairs are told apart from the proxies
    // alone, which the pair cache touches anyway.
    if (((pa.m_collisionFilterGroup | pb.m_collisionFilterGroup) & kTriggerMask) != 0) {
        // The pair cache keeps pairs of the broadphase's enlarged bounds; the proxies' own bounds
        // reject most of those that are merely near, before any shape is looked at.
        if (!TestAabbAgainstAabb2(pa.m_aabbMin, pa.m_aabbMax, pb.m_aabbMin, pb.m_aabbMax)) return;
        const auto* a = static_cast<const btCollisionObject*>(pa.m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pb.m_clientObject);
        if (ShapesOverlap(*a, *b)) {
            static_cast<TriggerDispatcher&>(dispatcher).tracker_.AddOverlap(*RecordOf(a), *RecordOf(b));
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace st::physics
