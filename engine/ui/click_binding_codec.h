#pragma once
// Scene data of a button's click binding:
//   {"target": "Root/GameManager", "component": "GameManager", "op": "ExecutionEvent", "arg": 1}
// "target" is an object path (or null), "component" a registered class with the operation
// "op"; "arg" (optional, null when absent) is the operation's argument: null for an
// operation without one, else a number, boolean, string or object path (a relative path
// starts at the button's object). A binding whose class
// or operation is unknown, or whose argument does not fit the operation, fails to load.
#include "engine/scene/value_codec.h"
#include "engine/ui/widgets.h"

namespace st {

template <>
struct HoldsRefs<ClickBinding> : std::true_type {};

template <>
struct Codec<ClickBinding> {
    static constexpr const char* kType = "click binding {\"target\", \"component\", \"op\", \"arg\"}";
    static Json Get(const ClickBinding& b);
    static void Set(ClickBinding& out, const Json& v, const SetContext& ctx);
};

}  // namespace st
