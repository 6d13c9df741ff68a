#pragma once
// Scene data for an Animator's parameters and transitions (anim_desc.h):
//   "parameters": [{"name": "Speed", "kind": "Float", "default": 0}, {"name": "Jump", "kind": "Bool"}]
//   "transitions": [{"from": "Idle_A", "to": "Locomotion", "duration": 0.2, "exitTime": -1,
//                    "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]}]
// kind: Float, Bool or Trigger; mode: Greater, Less, IfTrue or IfFalse. "from" empty or left
// out means from any state; "duration" defaults to 0.25 s, "exitTime" to none.
#include "engine/anim/anim_desc.h"
#include "engine/scene/value_codec.h"

namespace st {

template <>
struct Codec<AnimParamDesc> {
    static constexpr const char* kType = "parameter {name, kind?, default?}";
    static Json Get(const AnimParamDesc& p);
    static void Set(AnimParamDesc& out, const Json& v, const SetContext& ctx);
};

template <>
struct Codec<AnimConditionDesc> {
    static constexpr const char* kType = "condition {parameter, mode, threshold?}";
    static Json Get(const AnimConditionDesc& c);
    static void Set(AnimConditionDesc& out, const Json& v, const SetContext& ctx);
};

template <>
struct Codec<AnimTransitionDesc> {
    static constexpr const char* kType = "transition {from?, to, duration?, exitTime?, conditions?}";
    static Json Get(const AnimTransitionDesc& t);
    static void Set(AnimTransitionDesc& out, const Json& v, const SetContext& ctx);
};

}  // namespace st
