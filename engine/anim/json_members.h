#pragma once
// Reading the members of a JSON object in the animation data's codecs: a member read through
// its codec names itself in the error, and a member the format does not know is refused.
#include <initializer_list>
#include <string>

#include "engine/scene/value_codec.h"

namespace st::anim_json {

// Reads one member into `out` when present; a wrong type names the member.
template <class V>
void Member(const Json& v, const char* name, V& out, const SetContext& ctx) {
    const auto it = v.find(name);
    if (it == v.end()) return;
    try {
        Codec<V>::Set(out, *it, ctx);
    } catch (const FieldError& e) {
        throw FieldError(std::string(name) + ": " + e.what());
    }
}

inline void OnlyMembers(const Json& v, std::initializer_list<const char*> names) {
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = false;
        for (const char* n : names) known = known || it.key() == n;
        if (!known) throw FieldError("unknown member \"" + it.key() + "\"");
    }
}

}  // namespace st::anim_json
