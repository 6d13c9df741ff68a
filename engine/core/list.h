/*
 * Wraps a std::vector so that indexing through either operator[] passes Check, which calls
 * ThrowIndex with the label, the index and the size. Iteration and Items() go straight to the
 * vector and are not checked.
 */
#pragma once
// List<T>: the checked list for game code. operator[] with an index outside raises
// IndexOutOfRange (ending the current call) instead of reading out of bounds.
#include <initializer_list>
#include <vector>

#include "engine/core/fault.h"

namespace st {

template <class T>
class List {
public:
    using value_type = T;
    List() = default;
    List(std::initializer_list<T> items) : items_(items) {}
    explicit List(std::vector<T> items) : items_(std::move(items)) {}

    // The index is signed so that -1 arrives as -1 and fails the range test, rather than wrapping
    // to a huge unsigned value.
    T& operator[](long long i) { return items_[Check(i)]; }
    const T& operator[](long long i) const { return items_[Check(i)]; }
    int Count() const { return static_cast<int>(items_.size()); }
    bool InRange(long long i) const { return i >= 0 && i < static_cast<long long>(items_.size()); }

    void Add(T item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }
    void Resize(std::size_t n) { items_.resize(n); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T>& Items() { return items_; }
    const std::vector<T>& Items() const { return items_; }

    // Only the pointer is stored, so the text must outlive the list; a string literal does.
    void SetLabel(const char* label) { label_ = label; }

    friend bool operator==(const List& a, const List& b) { return a.items_ == b.items_; }

private:
    std::size_t Check(long long i) const {
        if (!InRange(i)) ThrowIndex(label_, i, items_.size());
        return static_cast<std::size_t>(i);
    }
    std::vector<T> items_;
    const char* label_ = "";
};

}  // namespace st
