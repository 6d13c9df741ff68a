/*
 * Holds named values in a flat list that is searched in order and only appended to, which keeps
 * indices valid. Declare refuses a taken name, while Set overwrites or creates; both store a bool
 * or trigger as exactly 0 or 1.
 */
#include "engine/anim/anim_parameters.h"

#include <cmath>

namespace st {
namespace {

// Any nonzero bool or trigger value, even -0.5, becomes 1.
float Normalise(AnimParamKind kind, float value) {
    if (kind == AnimParamKind::Float) return value;
    return value != 0.0f ? 1.0f : 0.0f;
}

}  // namespace

bool AnimParameters::Declare(const AnimParamDesc& desc) {
    if (desc.name.empty() || Find(desc.name)) return false;
    if (!std::isfinite(desc.default_value)) return false;
    params_.push_back({desc.name, desc.kind, Normalise(desc.kind, desc.default_value)});
    return true;
}

// The checks come before any write, so a refused call leaves the list and the old value unchanged.
AnimParamSet AnimParameters::Set(std::string_view name, AnimParamKind kind, float value) {
    if (name.empty()) return AnimParamSet::EmptyName;
    if (!std::isfinite(value)) return AnimParamSet::NotFinite;
    if (const auto index = Find(name)) {
        Param& param = params_[*index];
        if (param.kind != kind) return AnimParamSet::WrongKind;
        param.value = Normalise(kind, value);
        return AnimParamSet::Ok;
    }
    params_.push_back({std::string(name), kind, Normalise(kind, value)});
    return AnimParamSet::Created;
}

std::optional<std::size_t> AnimParameters::Find(std::string_view name) const {
    for (std::size_t i = 0; i < params_.size(); ++i) {
        if (params_[i].name == name) return i;
    }
    return std::nullopt;
}

float AnimParameters::Get(std::string_view name, AnimParamKind kind) const {
    const auto index = Find(name);
    if (!index || params_[*index].kind != kind) return 0.0f;
    return params_[*index].value;
}

}  // namespace st
