/*
 * Collects each overlapping pair from both colliders' sides, sorts the list and merges it with the
 * last step's to get the enter, stay and exit events. BeginStep must come before a step's first
 * AddOverlap, because FinishStep's swap leaves the older list in current_. Events() holds one
 * step's result until the next FinishStep.
 */
#include "engine/physics/trigger_tracker.h"

#include <algorithm>
#include <cstdint>

#include "engine/physics/records.h"

namespace st::physics {
namespace {

bool Contains(const std::vector<ColliderId>& sorted, ColliderId id) {
    return std::binary_search(sorted.begin(), sorted.end(), id);
}

// The cast comes before the shift because a 32-bit slot can't be shifted by 32. Slots 3 and 5 give
// 3 * 2^32 + 5, so the first slot decides the order.
std::uint64_t PairKey(ColliderId collider, ColliderId other) {
    return (static_cast<std::uint64_t>(collider.slot) << 32) | other.slot;
}

}  // namespace

void TriggerTracker::AddOverlap(const ColliderRecord& a, const ColliderRecord& b) {
    // The user values are copied along, so a later Exit needs no record, even if the collider is
    // gone by then.
    current_.push_back({PairKey(a.id, b.id), a.id, b.id, a.user, b.user});
    current_.push_back({PairKey(b.id, a.id), b.id, a.id, b.user, a.user});
}

void TriggerTracker::FinishStep(const std::vector<ColliderId>& toggled) {
    SortCurrent();
    EmitDifference(toggled);
    std::swap(previous_, current_);
}

// Counting sort by collider slot, then each slot's few entries by the other's slot. Slots are
// dense (the pool reuses them), so the count table stays as small as the collider count.
void TriggerTracker::SortCurrent() {
    const std::size_t n = current_.size();
    if (n < 2) return;
    std::uint32_t max_slot = 0;
    for (const Overlap& o : current_) max_slot = std::max(max_slot, o.collider.slot);
    bucket_start_.assign(static_cast<std::size_t>(max_slot) + 2, 0);
    for (const Overlap& o : current_) ++bucket_start_[o.collider.slot + 1];
    // Running sums turn counts into start indices: collider slots 2, 0, 2 give 0, 1, 1, 3, so slot
    // 2 owns entries 1 and 2.
    for (std::size_t i = 1; i < bucket_start_.size(); ++i) bucket_start_[i] += bucket_start_[i - 1];
    scratch_.resize(n);
    bucket_fill_.assign(bucket_start_.begin(), bucket_start_.end() - 1);
    for (const Overlap& o : current_) scratch_[bucket_fill_[o.collider.slot]++] = o;
    current_.swap(scratch_);

    const auto by_key = [](const Overlap& x, const Overlap& y) { return x.key < y.key; };
    for (std::size_t slot = 0; slot + 1 < bucket_start_.size(); ++slot) {
        const auto first = current_.begin() + bucket_start_[slot];
        const auto last = current_.begin() + bucket_start_[slot + 1];
        if (last - first > 1) std::sort(first, last, by_key);
    }
    const auto same_pair = [](const Overlap& x, const Overlap& y) { return x.key == y.key; };
    // A pair reported twice in one step would otherwise yield two events.
    current_.erase(std::unique(current_.begin(), current_.end(), same_pair), current_.end());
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
        // Compares handles, not keys: between steps a slot can pass to another collider, and that
        // must read as Exit and Enter, not Stay.
        const bool was_first = was.collider != now.collider ? was.collider < now.collider : was.other < now.other;
        const bool same = was.collider == now.collider && was.other == now.other;
        if (same) {
            // A collider disabled and enabled again between steps is in both lists, so only
            // `toggled` reveals the break.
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
