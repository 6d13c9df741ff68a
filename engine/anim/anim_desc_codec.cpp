/*
 * Turns parameters, conditions and transitions into JSON objects and back. Each Set refuses a
 * value that is not an object, then unexpected members, and fills a local struct that replaces the
 * output only at the end, so an error thrown on the way leaves the caller's value unchanged. Enum
 * values travel as names, and one table per enum serves both directions.
 */
#include "engine/anim/anim_desc_codec.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/anim/json_members.h"

namespace st {
namespace {

using anim_json::Member;
using anim_json::OnlyMembers;

constexpr std::array<std::pair<const char*, AnimParamKind>, 3> kKinds{
    {{"Float", AnimParamKind::Float}, {"Bool", AnimParamKind::Bool}, {"Trigger", AnimParamKind::Trigger}}};
constexpr std::array<std::pair<const char*, AnimConditionMode>, 4> kModes{{{"Greater", AnimConditionMode::Greater},
                                                                          {"Less", AnimConditionMode::Less},
                                                                          {"IfTrue", AnimConditionMode::IfTrue},
                                                                          {"IfFalse", AnimConditionMode::IfFalse}}};

// An absent member gives the fallback, but a present one must match a table name exactly,
// including case. A null, a number or "float" for "Float" throws rather than falling back.
template <class E, std::size_t N>
E Named(const Json& v, const char* member, const std::array<std::pair<const char*, E>, N>& table, E fallback) {
    const auto it = v.find(member);
    if (it == v.end()) return fallback;
    if (it->is_string())
        for (const auto& [name, value] : table)
            if (*it == name) return value;
    // The accepted names come from the table, as in "Float, Bool, Trigger", so the message follows
    // any change to it.
    std::string names;
    for (const auto& [name, value] : table) names += (names.empty() ? "" : ", ") + std::string(name);
    throw FieldError(std::string(member) + ": expected one of " + names + ", got " + it->dump());
}

template <class E, std::size_t N>
const char* NameOf(E value, const std::array<std::pair<const char*, E>, N>& table) {
    for (const auto& [name, v] : table)
        if (v == value) return name;
    return "";
}

// The local string starts empty, so one test after the read catches a name that was never filled
// in.
std::string Required(const Json& v, const char* member, const SetContext& ctx) {
    std::string s;
    Member(v, member, s, ctx);
    if (s.empty()) throw FieldError(std::string(member) + ": required");
    return s;
}

}  // namespace

Json Codec<AnimParamDesc>::Get(const AnimParamDesc& p) {
    return {{"name", p.name}, {"kind", NameOf(p.kind, kKinds)}, {"default", p.default_value}};
}

void Codec<AnimParamDesc>::Set(AnimParamDesc& out, const Json& v, const SetContext& ctx) {
    if (!v.is_object()) ThrowExpected(kType, v);
    OnlyMembers(v, {"name", "kind", "default"});
    AnimParamDesc p;
    p.name = Required(v, "name", ctx);
    p.kind = Named(v, "kind", kKinds, AnimParamKind::Float);
    Member(v, "default", p.default_value, ctx);
    out = std::move(p);
}

// Writes the threshold for IfTrue and IfFalse too, where it has no effect on the test.
Json Codec<AnimConditionDesc>::Get(const AnimConditionDesc& c) {
    return {{"parameter", c.parameter}, {"mode", NameOf(c.mode, kModes)}, {"threshold", c.threshold}};
}

void Codec<AnimConditionDesc>::Set(AnimConditionDesc& out, const Json& v, const SetContext& ctx) {
    if (!v.is_object()) ThrowExpected(kType, v);
    OnlyMembers(v, {"parameter", "mode", "threshold"});
    AnimConditionDesc c;
    c.parameter = Required(v, "parameter", ctx);
    // Named would quietly use IfTrue for an absent mode, so its presence is checked first.
    if (!v.contains("mode")) throw FieldError("mode: required");
    c.mode = Named(v, "mode", kModes, AnimConditionMode::IfTrue);
    Member(v, "threshold", c.threshold, ctx);
    out = std::move(c);
}

Json Codec<AnimTransitionDesc>::Get(const AnimTransitionDesc& t) {
    return {{"from", t.from},
            {"to", t.to},
            {"duration", t.duration_seconds},
            {"exitTime", t.exit_time},
            {"conditions", Codec<std::vector<AnimConditionDesc>>::Get(t.conditions)}};
}

void Codec<AnimTransitionDesc>::Set(AnimTransitionDesc& out, const Json& v, const SetContext& ctx) {
    if (!v.is_object()) ThrowExpected(kType, v);
    OnlyMembers(v, {"from", "to", "duration", "exitTime", "conditions"});
    AnimTransitionDesc t;
    // Left out, this stays empty and the transition starts from any state.
    Member(v, "from", t.from, ctx);
    t.to = Required(v, "to", ctx);
    Member(v, "duration", t.duration_seconds, ctx);
    // Zero is allowed and means an instant change. The finite test is needed as well because NaN
    // is not less than zero.
    if (!std::isfinite(t.duration_seconds) || t.duration_seconds < 0.0f) throw FieldError("duration: must be 0 or more");
    Member(v, "exitTime", t.exit_time, ctx);
    // The vector's codec handles the list.
    Member(v, "conditions", t.conditions, ctx);
    out = std::move(t);
}

}  // namespace st
