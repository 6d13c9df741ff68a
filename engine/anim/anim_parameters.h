#pragma once
// The named float, bool and trigger parameters of a state machine. A parameter keeps the kind
// it was declared (or first set) with; setting it as another kind is refused.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_desc.h"

namespace st {

enum class AnimParamSet : unsigned char { Ok, Created, WrongKind, NotFinite, EmptyName };

class AnimParameters {
public:
    // Adds a parameter; false when the name is empty or taken.
    bool Declare(const AnimParamDesc& desc);

    // Sets the value, creating the parameter with this kind when it does not exist yet.
    AnimParamSet Set(std::string_view name, AnimParamKind kind, float value);

    // Index of a parameter, stable for the life of the set (parameters are never removed).
    std::optional<std::size_t> Find(std::string_view name) const;
    AnimParamKind KindAt(std::size_t index) const { return params_[index].kind; }
    float ValueAt(std::size_t index) const { return params_[index].value; }
    void ClearAt(std::size_t index) { params_[index].value = 0.0f; }
    const std::string& NameAt(std::size_t index) const { return params_[index].name; }
    std::size_t Count() const { return params_.size(); }

    // The value of a parameter of that kind; 0 (false) when missing or of another kind.
    float Get(std::string_view name, AnimParamKind kind) const;

private:
    struct Param {
        std::string name;
        AnimParamKind kind = AnimParamKind::Float;
        float value = 0.0f;
    };
    std::vector<Param> params_;
};

}  // namespace st
