/*
 * Converts field values to and from JSON through one template, Codec, specialised for each
 * supported type with Get, Set and a kType text naming the expected form. Containers hand their
 * elements to the element type's own Codec, so nested lists work by recursion. A SetContext
 * travels down the Set calls with the resolver and starting object that references need. Rejected
 * input surfaces as a FieldError, and the list code adds the element's index on the way up.
 */
#pragma once
// Conversion of field values between C++ and JSON: numbers, booleans, strings, enumerations
// (by value or by name), 2- and 3-vectors, colours, lists and arrays, and references to objects
// and components (as object paths). Set raises FieldError with an "expected X, got Y" message.
#include <array>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/enum_names.h"

namespace st {

using Json = nlohmann::json;

class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns reference values ("Root/GameManager", "#id", "./Child", "../Sibling") into objects.
class RefContext {
public:
    virtual ~RefContext() = default;
    // nullptr with error set when it does not resolve.
    virtual GameObject* Resolve(const Json& value, const GameObject* from, std::string& error) const = 0;
};

// Resolves against a scene's paths (and ids, when given).
class SceneRefs : public RefContext {
public:
    // Keeps a reference to the scene and a bare pointer to the id map, so both must outlive this
    // object.
    explicit SceneRefs(const Scene& scene, const std::unordered_map<std::string, GameObject*>* ids = nullptr)
        : scene_(scene), ids_(ids) {}
    GameObject* Resolve(const Json& value, const GameObject* from, std::string& error) const override;

private:
    const Scene& scene_;
    const std::unordered_map<std::string, GameObject*>* ids_;
};

// The default has no resolver: null still clears a reference, but any other reference value
// throws.
struct SetContext {
    const RefContext* refs = nullptr;
    const GameObject* from = nullptr;  // the object whose field is set (for relative paths)
};

std::string JsonTypeName(const Json& v);
[[noreturn]] void ThrowExpected(const char* expected, const Json& got);

// Declared but not defined, so a field type without a specialisation fails to compile.
template <class T>
struct Codec;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Whether values of T hold references (they resolve after the whole scene is built).
template <class T>
struct HoldsRefs : IsRef<T> {};
// A container takes the answer of its element type, at any depth: a List of vectors of Ref is
// true, a List of int is false.
template <class T>
struct HoldsRefs<List<T>> : HoldsRefs<T> {};
template <class T>
struct HoldsRefs<std::vector<T>> : HoldsRefs<T> {};
template <class T, std::size_t N>
struct HoldsRefs<std::array<T, N>> : HoldsRefs<T> {};

template <>
struct Codec<int> {
    static constexpr const char* kType = "integer";
    static Json Get(int v) { return v; }
    static void Set(int& out, const Json& v, const SetContext&) {
        if (v.is_number_integer()) {
            // Read at 64 bits first, so that 2147483648 is refused here and not narrowed to a
            // negative int.
            const auto i = v.get<long long>();
            if (i < INT32_MIN || i > INT32_MAX) throw FieldError("integer out of 32-bit range");
            out = int(i);
        } else if (v.is_number_float()) {
            // 3.0 from a tool that writes floats. The range is checked before any conversion: a
            // double beyond the target's range does not convert (1e29, not a number).
            const double d = v.get<double>();
            // The negated less-than also refuses NaN, since an ordered comparison with NaN is
            // false.
            if (!(std::abs(d) < 2147483648.0)) throw FieldError("integer out of 32-bit range");
            // 3.0 equals its truncation and becomes 3; 3.5 differs from 3 and throws instead of
            // being rounded.
            if (d != std::trunc(d)) ThrowExpected(kType, v);
            out = int(d);
        } else {
            ThrowExpected(kType, v);
        }
    }
};

template <>
struct Codec<float> {
    static constexpr const char* kType = "number";
    static Json Get(float v) { return v; }
    static void Set(float& out, const Json& v, const SetContext&) {
        if (!v.is_number()) ThrowExpected(kType, v);
        out = v.get<float>();
    }
};

template <>
struct Codec<bool> {
    static constexpr const char* kType = "boolean";
    static Json Get(bool v) { return v; }
    static void Set(bool& out, const Json& v, const SetContext&) {
        if (!v.is_boolean()) ThrowExpected(kType, v);
        out = v.get<bool>();
    }
};

template <>
struct Codec<std::string> {
    static constexpr const char* kType = "string";
    static Json Get(const std::string& v) { return v; }
    static void Set(std::string& out, const Json& v, const SetContext&) {
        if (!v.is_string()) ThrowExpected(kType, v);
        out = v.get<std::string>();
    }
};

// Get writes the number, so its output does not depend on the names table; Set takes the number or
// a name.
template <class E>
    requires std::is_enum_v<E>
struct Codec<E> {
    static constexpr const char* kType = "enumeration value or name";
    static Json Get(E v) { return static_cast<std::int64_t>(v); }
    static void Set(E& out, const Json& v, const SetContext&) {
        if (v.is_number_integer()) {
            const auto i = v.get<long long>();
            if (i < INT32_MIN || i > INT32_MAX) throw FieldError("enumeration value out of 32-bit range");
            // Numbers are checked against the names only when the enumeration has entries; without
            // them, any 32-bit value passes.
            if (!EnumNames<E>::Entries().empty() && !EnumNameOf<E>(std::int32_t(i)))
                throw FieldError("no enumeration value " + std::to_string(i));
            out = static_cast<E>(i);
        } else if (v.is_string()) {
            const auto value = EnumValueByName<E>(v.get<std::string>());
            if (!value) throw FieldError("unknown enumeration name \"" + v.get<std::string>() + "\"");
            out = static_cast<E>(*value);
        } else {
            ThrowExpected(kType, v);
        }
    }
};

// Writes N floats in a row from out, so callers pass the first member of a type whose components
// lie side by side in array order. An element is stored as soon as it passes: a throw at index 1
// leaves index 0 already written.
template <int N>
inline void SetFloats(float* out, const Json& v, const char* type) {
    if (!v.is_array() || v.size() != std::size_t(N)) ThrowExpected(type, v);
    for (int i = 0; i < N; ++i) {
        if (!v[std::size_t(i)].is_number()) ThrowExpected(type, v);
        out[i] = v[std::size_t(i)].get<float>();
    }
}

template <>
struct Codec<Vec2> {
    static constexpr const char* kType = "array of 2 numbers";
    static Json Get(const Vec2& v) { return Json::array({v.x, v.y}); }
    static void Set(Vec2& out, const Json& v, const SetContext&) { SetFloats<2>(&out.x, v, kType); }
};

template <>
struct Codec<Vec3> {
    static constexpr const char* kType = "array of 3 numbers";
    static Json Get(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Set(Vec3& out, const Json& v, const SetContext&) { SetFloats<3>(&out.x, v, kType); }
};

template <>
struct Codec<Color> {
    static constexpr const char* kType = "colour ([r,g,b], [r,g,b,a] or \"#rrggbb[aa]\")";
    static Json Get(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void Set(Color& out, const Json& v, const SetContext& ctx);
};

template <class T>
struct Codec<Ref<T>> {
    static constexpr const char* kType = "object path or null";
    static Json Get(const Ref<T>& r);
    static void Set(Ref<T>& out, const Json& v, const SetContext& ctx) {
        // Tested before refs, so null clears the field even without a resolver.
        if (v.is_null()) {
            out.Reset();
            return;
        }
        if (!ctx.refs) throw FieldError("references cannot be set here");
        std::string error;
        GameObject* o = ctx.refs->Resolve(v, ctx.from, error);
        if (!o) throw FieldError(error);
        if constexpr (std::is_same_v<T, GameObject>) {
            out.Reset(o);
        } else {
            // The JSON names only the object; the component type comes from T. out changes only
            // once the component is found, so a throw leaves the old reference in place.
            T* c = o->GetComponent<T>();
            if (!c)
                throw FieldError("object '" + o->Path() + "' has no " + T::StaticTypeName() + " component");
            out.Reset(c);
        }
    }
};

std::string RefPath(const GameObject* o);

// An empty reference gives JSON null, which Set reads back as empty. Otherwise an object's path is
// written: T is the object itself, has gameObject(), or is handed to InterfaceObject. The
// component type is not recorded, since Set takes it from T.
template <class T>
Json Codec<Ref<T>>::Get(const Ref<T>& r) {
    T* t = r.Get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return RefPath(t);
    else if constexpr (requires { t->gameObject(); }) return RefPath(&t->gameObject());
    else return RefPath(InterfaceObject(*t));
}

template <class T>
struct ListCodec {
    static constexpr const char* kType = "array";
    template <class C>
    static Json Get(const C& items) {
        // Made an array explicitly: a default Json is null, so an empty list would otherwise be
        // written as null, which SetVector refuses.
        Json a = Json::array();
        for (const auto& i : items) a.push_back(Codec<T>::Get(i));
        return a;
    }
    // Fills a separate vector and moves it into out at the end, so a bad element anywhere leaves
    // the old contents whole.
    static void SetVector(std::vector<T>& out, const Json& v, const SetContext& ctx) {
        if (!v.is_array()) ThrowExpected(kType, v);
        std::vector<T> items;
        items.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                T item{};
                Codec<T>::Set(item, v[i], ctx);
                items.push_back(std::move(item));
            } catch (const FieldError& e) {
                // Nesting builds a path: a bad item 2 inside list 1 reads "[1]: [2]: " and then
                // the cause. Only FieldError is caught; other exceptions pass unchanged.
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        out = std::move(items);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static constexpr const char* kType = "array";
    static Json Get(const std::vector<T>& v) { return ListCodec<T>::Get(v); }
    static void Set(std::vector<T>& out, const Json& v, const SetContext& ctx) { ListCodec<T>::SetVector(out, v, ctx); }
};

template <class T>
struct Codec<List<T>> {
    static constexpr const char* kType = "array";
    static Json Get(const List<T>& v) { return ListCodec<T>::Get(v); }
    static void Set(List<T>& out, const Json& v, const SetContext& ctx) { ListCodec<T>::SetVector(out.Items(), v, ctx); }
};

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
    static constexpr const char* kType = "array";
    static Json Get(const std::array<T, N>& v) { return ListCodec<T>::Get(v); }
    static void Set(std::array<T, N>& out, const Json& v, const SetContext& ctx) {
        // The length must be exactly N, neither padded nor cut; the count is added to the message
        // only when the value is an array.
        if (!v.is_array() || v.size() != N)
            throw FieldError("expected array of " + std::to_string(N) + ", got " + JsonTypeName(v) +
                             (v.is_array() ? " of " + std::to_string(v.size()) : std::string()));
        // Goes through a temporary so that a bad element leaves the array unchanged. The size
        // check above ensures items[i] exists for each i below N.
        std::vector<T> items;
        ListCodec<T>::SetVector(items, v, ctx);
        for (std::size_t i = 0; i < N; ++i) out[i] = std::move(items[i]);
    }
};

}  // namespace st
