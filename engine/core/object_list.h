#pragma once
// ObjectList: a scene's objects in creation order, as a range over the scene's slots that skips
// the places of freed objects (the scene closes those up only once enough have gathered, so
// freeing a few objects costs no pass over a large scene).
#include <cstddef>
#include <memory>
#include <vector>

namespace st {

class GameObject;

class ObjectList {
public:
    using Slots = std::vector<std::unique_ptr<GameObject>>;

    class Iterator {
    public:
        Iterator(Slots::const_iterator at, Slots::const_iterator end) : at_(at), end_(end) { Skip(); }
        const std::unique_ptr<GameObject>& operator*() const { return *at_; }
        const std::unique_ptr<GameObject>* operator->() const { return &*at_; }
        Iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void Skip() {
            while (at_ != end_ && !*at_) ++at_;
        }
        Slots::const_iterator at_, end_;
    };

    ObjectList(const Slots& slots, std::size_t live) : slots_(slots), live_(live) {}
    Iterator begin() const { return {slots_.begin(), slots_.end()}; }
    Iterator end() const { return {slots_.end(), slots_.end()}; }
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

private:
    const Slots& slots_;
    std::size_t live_;
};

}  // namespace st
