#pragma once
// Ref<T>: the checked reference that game code holds to objects and components. Dereferencing an
// unset or destroyed target raises MissingReference, which ends the current call (see fault.h).
// T is an object, a component, or an interface that components implement (interface.h).
#include <type_traits>

#include "engine/core/anchor.h"
#include "engine/core/fault.h"
#include "engine/core/interface.h"

namespace st {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }  // NOLINT: implicit, like a pointer

    void Reset(T* target = nullptr) {
        if (target) {
            ptr_ = target;
            if constexpr (requires { target->GetAnchor(); }) anchor_ = target->GetAnchor();
            else anchor_ = InterfaceAnchor(*target);
        } else {
            ptr_ = nullptr;
            anchor_.reset();
        }
    }

    // The target, or nullptr when unset or destroyed. Never raises.
    T* Get() const { return Valid() ? ptr_ : nullptr; }
    bool Valid() const { return ptr_ && anchor_ && anchor_->alive; }
    explicit operator bool() const { return Valid(); }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    T& Checked() const {
        if (!Valid()) ThrowMissing(label_, T::StaticTypeName());
        return *ptr_;
    }

    // The field name used in error lines; set by the registry for registered fields.
    void SetLabel(const char* label) { label_ = label; }
    const char* Label() const { return label_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    AnchorPtr anchor_;
    const char* label_ = "";
};

}  // namespace st
