/*
 * Backs the overloads that let one scene builder read either DOM. The RapidJSON side does most of
 * the work here, because RapidJSON keeps members in document order with repeats, so lookup,
 * ordered iteration and conversion each have to settle key order and duplicates themselves.
 * Conversion makes a shell for each value and then fills containers from a stack of frames. Vector
 * reading reports failure through a flag and a message in both forms, never by an exception for a
 * bad value.
 */
#include "engine/scene/scene_doc.h"

#include <algorithm>
#include <vector>

namespace st::doc {

// The codec signals a bad value by throwing FieldError; it is turned into false plus a message
// here, so that this overload behaves like the RapidJSON one. A lone number fills all three parts,
// so 2 gives (2, 2, 2).
bool ReadVec3(const Json& v, bool number_allowed, Vec3& out, std::string& error) {
    if (number_allowed && v.is_number()) {
        out = Vec3(v.get<float>());
        return true;
    }
    try {
        Codec<Vec3>::Set(out, v, SetContext{});
        return true;
    } catch (const FieldError& e) {
        error = e.what();
        return false;
    }
}

std::string TypeName(const RapidValue& v) {
    switch (v.GetType()) {
        case rapidjson::kNullType: return "null";
        case rapidjson::kFalseType:
        case rapidjson::kTrueType: return "boolean";
        // Written as 1 a number is an "integer", as 1.0 it is a "number", the same split
        // JsonTypeName makes.
        case rapidjson::kNumberType: return v.IsDouble() ? "number" : "integer";
        case rapidjson::kStringType: return "string";
        case rapidjson::kArrayType: return "array";
        case rapidjson::kObjectType: return "object";
    }
    return "value";
}

const RapidValue* Member(const RapidValue& obj, std::string_view key) {
    const RapidValue* found = nullptr;
    // The scan runs on after a match, since a later member with the same key replaces it: {"a": 1,
    // "a": 2} gives 2.
    for (auto it = obj.MemberBegin(); it != obj.MemberEnd(); ++it)
        if (KeyOf(*it) == key) found = &it->value;
    return found;
}

bool KeysInOrder(const RapidValue& obj) {
    auto it = obj.MemberBegin();
    if (it == obj.MemberEnd()) return true;
    // Equal neighbours fail the test too, so an object with a repeated key goes through
    // MemberOrder, which drops the earlier ones.
    for (auto next = it + 1; next != obj.MemberEnd(); it = next, ++next)
        if (!(KeyOf(*it) < KeyOf(*next))) return false;
    return true;
}

// Holds pointers into obj, which must stay alive and unchanged while the order is in use.
MemberOrder::MemberOrder(const RapidValue& obj) {
    const std::size_t n = obj.MemberCount();
    if (n > kInline) items_ = new const RapidValue::Member*[n];
    for (auto it = obj.MemberBegin(); it != obj.MemberEnd(); ++it) items_[count_++] = &*it;
    // Stable, so that among equal keys the one given last stays last.
    const auto by_key = [](const RapidValue::Member* a, const RapidValue::Member* b) { return KeyOf(*a) < KeyOf(*b); };
    // Insertion sort for up to 32 members, without an allocation. The strict comparison never
    // swaps equal keys, which keeps this branch stable as well.
    if (n <= kInline) {
        for (std::size_t i = 1; i < n; ++i)
            for (std::size_t j = i; j > 0 && by_key(items_[j], items_[j - 1]); --j) std::swap(items_[j], items_[j - 1]);
    } else {
        std::stable_sort(items_, items_ + n, by_key);
    }
    std::size_t kept = 0;
    // Keeps the last of each run of equal keys: a1, a2, b becomes a2, b. Compacting in place works
    // because kept never passes i.
    for (std::size_t i = 0; i < n; ++i)
        if (i + 1 == n || KeyOf(*items_[i]) != KeyOf(*items_[i + 1])) items_[kept++] = items_[i];
    count_ = kept;
}

MemberOrder::~MemberOrder() {
    if (items_ != inline_) delete[] items_;
}

namespace {

float FloatOf(const RapidValue& v) {
    // Integers go straight to float, as nlohmann converts its stored integers; a detour through
    // double could round a large one twice.
    if (v.IsUint64()) return static_cast<float>(v.GetUint64());
    if (v.IsInt64()) return static_cast<float>(v.GetInt64());
    return static_cast<float>(v.GetDouble());
}

// The value itself, or an empty container of its kind.
Json Shell(const RapidValue& v) {
    switch (v.GetType()) {
        case rapidjson::kNullType: return nullptr;
        case rapidjson::kFalseType: return false;
        case rapidjson::kTrueType: return true;
        case rapidjson::kNumberType:
            // Unsigned is tried first, so 5 is stored as unsigned and -5 as signed, the way
            // nlohmann's parser stores them.
            if (v.IsUint64()) return v.GetUint64();
            if (v.IsInt64()) return v.GetInt64();
            return v.GetDouble();
        case rapidjson::kStringType: return std::string(v.GetString(), v.GetStringLength());
        case rapidjson::kArrayType: {
            Json a = Json::array();
            a.get_ref<Json::array_t&>().reserve(v.Size());
            return a;
        }
        case rapidjson::kObjectType: return Json::object();
    }
    return nullptr;
}

bool IsContainer(const RapidValue& v) { return v.IsArray() || v.IsObject(); }

}  // namespace

Json ToJson(const RapidValue& v) {
    Json root = Shell(v);
    if (!IsContainer(v)) return root;
    if (v.IsArray() && std::none_of(v.Begin(), v.End(), IsContainer)) {  // [1, 2, 3], "#rrggbb" lists...
        auto& items = root.get_ref<Json::array_t&>();
        for (const RapidValue& item : v.GetArray()) items.push_back(Shell(item));
        return root;
    }
    // Depth-first with an explicit stack: a value nested a million deep converts like a flat one.
    struct Frame {
        const RapidValue* src;
        rapidjson::SizeType next;
        Json* dst;
    };
    std::vector<Frame> stack;
    stack.push_back({&v, 0, &root});
    while (!stack.empty()) {
        // This reference dies when the stack grows, so the push below comes after its last use.
        // The slot pointers stay good: a parent's container gains no element until the child's
        // frame is popped.
        Frame& top = stack.back();
        const RapidValue* child = nullptr;
        Json* slot = nullptr;
        if (top.src->IsArray()) {
            if (top.next == top.src->Size()) {
                stack.pop_back();
                continue;
            }
            child = &(*top.src)[top.next++];
            slot = &top.dst->get_ref<Json::array_t&>().emplace_back(Shell(*child));
        } else {
            if (top.next == top.src->MemberCount()) {
                stack.pop_back();
                continue;
            }
            const RapidValue::Member& m = top.src->MemberBegin()[top.next++];
            child = &m.value;
            slot = &(*top.dst)[std::string(KeyOf(m))];  // a repeated key: the last one wins
            *slot = Shell(*child);
        }
        if (IsContainer(*child)) stack.push_back({child, 0, slot});
    }
    return root;
}

// On failure out may be partly written: [1, 2, "x"] sets two parts before it returns false.
bool ReadVec3(const RapidValue& v, bool number_allowed, Vec3& out, std::string& error) {
    if (number_allowed && v.IsNumber()) {
        out = Vec3(FloatOf(v));
        return true;
    }
    bool ok = v.IsArray() && v.Size() == 3;
    for (rapidjson::SizeType i = 0; ok && i < 3; ++i) {
        ok = v[i].IsNumber();
        if (ok) out[int(i)] = FloatOf(v[i]);
    }
    if (!ok) error = std::string("expected ") + Codec<Vec3>::kType + ", got " + TypeName(v);
    return ok;
}

}  // namespace st::doc
