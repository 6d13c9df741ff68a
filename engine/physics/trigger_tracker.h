#pragma once
// TriggerTracker: turns one step's trigger overlaps into enter / stay / exit events (internal to
// st_physics). The TriggerDispatcher feeds it the overlapping pairs that Bullet's broadphase
// pair cache holds, so its cost follows the number of near pairs, never all pairs.
#include <cstdint>
#include <vector>

#include "engine/physics/physics_types.h"

namespace st::physics {

struct ColliderRecord;

class TriggerTracker {
public:
    void BeginStep() { current_.clear(); }
    void AddOverlap(const ColliderRecord& a, const ColliderRecord& b);
    // `toggled` (sorted) holds the colliders disabled at some point since the last step: their
    // continuing pairs end and start again.
    void FinishStep(const std::vector<ColliderId>& toggled);
    const std::vector<TriggerEvent>& Events() const { return events_; }

private:
    struct Overlap {
        // (collider slot, other slot): within one step a slot names one collider, so this orders
        // the entries as their handles do.
        std::uint64_t key = 0;
        ColliderId collider;
        ColliderId other;
        std::uint64_t collider_user = 0;
        std::uint64_t other_user = 0;
    };

    void SortCurrent();
    void EmitDifference(const std::vector<ColliderId>& toggled);

    std::vector<Overlap> previous_;
    std::vector<Overlap> current_;
    std::vector<Overlap> scratch_;
    std::vector<std::uint32_t> bucket_start_;
    std::vector<std::uint32_t> bucket_fill_;
    std::vector<TriggerEvent> events_;
};

}  // namespace st::physics
