#pragma once
// HandlePool: items addressed by generation-checked handles (internal to st_physics). Items live
// on the heap, so their addresses stay put while the pool grows; Bullet objects point back at
// them. A slot whose generation would wrap is retired instead of reused, so a stale handle can
// never name a newer item.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/physics/physics_types.h"

namespace st::physics {

template <class T, class Tag>
class HandlePool {
public:
    using Id = Handle<Tag>;

    Id Insert(std::unique_ptr<T> item) {
        std::uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[slot];
        ++s.generation;  // never 0 for a live item
        s.item = std::move(item);
        ++size_;
        return Id{slot, s.generation};
    }

    T* Get(Id id) {
        if (id.IsNull() || id.slot >= slots_.size()) return nullptr;
        Slot& s = slots_[id.slot];
        return s.generation == id.generation ? s.item.get() : nullptr;
    }
    const T* Get(Id id) const { return const_cast<HandlePool*>(this)->Get(id); }
    // The item in id's slot without the generation check (only for fetching ahead; may be
    // another item or null).
    const T* Peek(Id id) const { return id.slot < slots_.size() ? slots_[id.slot].item.get() : nullptr; }
    // Where id's slot is kept (only for fetching ahead; null past the end).
    const void* SlotAddress(Id id) const { return id.slot < slots_.size() ? &slots_[id.slot] : nullptr; }

    // Removes and returns the item; null for a stale handle.
    std::unique_ptr<T> Take(Id id) {
        if (Get(id) == nullptr) return nullptr;
        Slot& s = slots_[id.slot];
        std::unique_ptr<T> item = std::move(s.item);
        if (s.generation != std::numeric_limits<std::uint32_t>::max()) free_.push_back(id.slot);
        --size_;
        return item;
    }

    std::size_t Size() const { return size_; }

    template <class F>
    void ForEach(F&& f) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].item) f(Id{i, slots_[i].generation}, *slots_[i].item);
        }
    }

private:
    struct Slot {
        std::uint32_t generation = 0;
        std::unique_ptr<T> item;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t size_ = 0;
};

}  // namespace st::physics
