#pragma once
// An unordered list of live components with O(1) add and remove: each member keeps its own
// index (its slot), which the list updates when it moves the last member into a gap.
#include <cstdint>
#include <vector>

namespace st {

// Held by a listed component; -1 while it is not in a list.
struct RenderSlot {
    std::int32_t index = -1;
};

template <class T>
class RenderList {
public:
    void Add(T& item, RenderSlot& slot) {
        if (slot.index >= 0) return;
        slot.index = static_cast<std::int32_t>(items_.size());
        items_.push_back(&item);
        slots_.push_back(&slot);
    }
    void Remove(RenderSlot& slot) {
        const auto i = static_cast<std::size_t>(slot.index);
        if (slot.index < 0 || i >= slots_.size() || slots_[i] != &slot) return;
        items_[i] = items_.back();
        slots_[i] = slots_.back();
        slots_[i]->index = static_cast<std::int32_t>(i);
        items_.pop_back();
        slots_.pop_back();
        slot.index = -1;
    }
    void Clear() {
        for (RenderSlot* slot : slots_) slot->index = -1;
        items_.clear();
        slots_.clear();
    }
    const std::vector<T*>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
    std::vector<RenderSlot*> slots_;
};

}  // namespace st
