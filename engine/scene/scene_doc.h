#pragma once
// Read access to a scene document in either form the loader takes: an nlohmann::json value
// (SceneLoader::LoadJson) or a RapidJSON DOM (files and text, parsed several times faster).
// The builder is written once against these overloads, so both forms load alike.
//
// Objects read the way nlohmann holds them: members in key order, and a key given twice keeps
// its last value. Field values leave as nlohmann values, which the registry's codecs take.
#include <rapidjson/document.h>

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/value_codec.h"

namespace st::doc {

using RapidValue = rapidjson::Value;

// --- nlohmann values ---

inline bool IsObject(const Json& v) { return v.is_object(); }
inline bool IsArray(const Json& v) { return v.is_array(); }
inline bool IsString(const Json& v) { return v.is_string(); }
inline bool IsBool(const Json& v) { return v.is_boolean(); }
inline std::string_view StringOf(const Json& v) { return v.get_ref<const std::string&>(); }
inline bool BoolOf(const Json& v) { return v.get<bool>(); }
inline std::size_t SizeOf(const Json& v) { return v.size(); }
inline const Json& ItemAt(const Json& v, std::size_t i) { return v[i]; }
inline std::string TypeName(const Json& v) { return JsonTypeName(v); }
inline const Json* Member(const Json& obj, std::string_view key) {
    const auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}
template <class F>
void ForEachMember(const Json& obj, F&& f) {
    for (const auto& [key, value] : obj.items()) f(std::string_view(key), value);
}
// The value as the codecs take it; scratch holds a converted copy when one is needed.
inline const Json& FieldValue(const Json& v, Json& /*scratch*/) { return v; }
inline Json OwnedValue(const Json& v) { return v; }
// A transform vector: [x, y, z], or for the scale also one number for all three.
bool ReadVec3(const Json& v, bool number_allowed, Vec3& out, std::string& error);

// --- RapidJSON values ---

inline bool IsObject(const RapidValue& v) { return v.IsObject(); }
inline bool IsArray(const RapidValue& v) { return v.IsArray(); }
inline bool IsString(const RapidValue& v) { return v.IsString(); }
inline bool IsBool(const RapidValue& v) { return v.IsBool(); }
inline std::string_view StringOf(const RapidValue& v) { return {v.GetString(), v.GetStringLength()}; }
inline bool BoolOf(const RapidValue& v) { return v.GetBool(); }
inline std::size_t SizeOf(const RapidValue& v) { return v.Size(); }
inline const RapidValue& ItemAt(const RapidValue& v, std::size_t i) { return v[rapidjson::SizeType(i)]; }
std::string TypeName(const RapidValue& v);
const RapidValue* Member(const RapidValue& obj, std::string_view key);  // the last one given

// Members in key order, each key once with its last value.
class MemberOrder {
public:
    explicit MemberOrder(const RapidValue& obj);
    ~MemberOrder();
    MemberOrder(const MemberOrder&) = delete;
    MemberOrder& operator=(const MemberOrder&) = delete;
    const RapidValue::Member* const* begin() const { return items_; }
    const RapidValue::Member* const* end() const { return items_ + count_; }

private:
    static constexpr std::size_t kInline = 32;
    const RapidValue::Member* inline_[kInline];
    const RapidValue::Member** items_ = inline_;
    std::size_t count_ = 0;
};

inline std::string_view KeyOf(const RapidValue::Member& m) { return {m.name.GetString(), m.name.GetStringLength()}; }
bool KeysInOrder(const RapidValue& obj);  // strictly increasing: no sorting, no repeats

template <class F>
void ForEachMember(const RapidValue& obj, F&& f) {
    if (KeysInOrder(obj)) {
        for (auto it = obj.MemberBegin(); it != obj.MemberEnd(); ++it) f(KeyOf(*it), it->value);
        return;
    }
    const MemberOrder order(obj);
    for (const RapidValue::Member* m : order) f(KeyOf(*m), m->value);
}

// The nlohmann value nlohmann's parser would have made from the same text.
Json ToJson(const RapidValue& v);
inline const Json& FieldValue(const RapidValue& v, Json& scratch) {
    scratch = ToJson(v);
    return scratch;
}
inline Json OwnedValue(const RapidValue& v) { return ToJson(v); }
bool ReadVec3(const RapidValue& v, bool number_allowed, Vec3& out, std::string& error);

}  // namespace st::doc
