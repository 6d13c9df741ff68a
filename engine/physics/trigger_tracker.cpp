#include "engine/physics/trigger_tracker.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/records.h"

namespace st::physics {
namespace {

bool Penetrating(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() < 0.0f) return true;
    }
    return false;
}

bool Contains(const std::vector<ColliderId>& sorted, ColliderId id) {
    return std::binary_search(sorted.begin(), sorted.end(), id);
}

}  // namespace

void TriggerTracker::Update(btDispatcher& dispatcher, const std::vector<ColliderId>& toggled) {
    CollectOverlaps(dispatcher);
    EmitDifference(toggled);
    std::swap(previous_, current_);
}

void TriggerTracker::CollectOverlaps(btDispatcher& dispatcher) {
    current_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const ColliderRecord* a = RecordOf(manifold.getBody0());
        const ColliderRecord* b = RecordOf(manifold.getBody1());
        if (!a->is_trigger && !b->is_trigger) continue;
        if (!Penetrating(manifold)) continue;
        current_.push_back({a->id, b->id, a->user, b->user});
        current_.push_back({b->id, a->id, b->user, a->user});
    }
    const auto key_less = [](const Overlap& x, const Overlap& y) {
        return x.collider != y.collider ? x.collider < y.collider : x.other < y.other;
    };
    const auto key_equal = [](const Overlap& x, const Overlap& y) {
        return x.collider == y.collider && x.other == y.other;
    };
    std::sort(current_.begin(), current_.end(), key_less);
    current_.erase(std::unique(current_.begin(), current_.end(), key_equal), current_.end());
}

void TriggerTracker::EmitDifference(const std::vector<ColliderId>& toggled) {
    events_.clear();
    const auto emit = [this](const Overlap& o, TriggerPhase phase) {
        events_.push_back({o.collider, o.other, o.collider_user, o.other_user, phase});
    };
    std::size_t p = 0;
    std::size_t c = 0;
    while (p < previous_.size() || c < current_.size()) {
        if (c == current_.size()) {
            emit(previous_[p++], TriggerPhase::Exit);
            continue;
        }
        if (p == previous_.size()) {
            emit(current_[c++], TriggerPhase::Enter);
            continue;
        }
        const Overlap& was = previous_[p];
        const Overlap& now = current_[c];
        const bool was_first = was.collider != now.collider ? was.collider < now.collider : was.other < now.other;
        const bool same = was.collider == now.collider && was.other == now.other;
        if (same) {
            const bool restarted =
                !toggled.empty() && (Contains(toggled, now.collider) || Contains(toggled, now.other));
            if (restarted) {
                emit(was, TriggerPhase::Exit);
                emit(now, TriggerPhase::Enter);
            } else {
                emit(now, TriggerPhase::Stay);
            }
            ++p;
            ++c;
        } else if (was_first) {
            emit(was, TriggerPhase::Exit);
            ++p;
        } else {
            emit(now, TriggerPhase::Enter);
            ++c;
        }
    }
}

}  // namespace st::physics
