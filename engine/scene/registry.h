#pragma once
// The class registry: every component class registers, next to the class, its name, a factory,
// its public fields and the operations data may call. Scene files, button bindings, delayed
// calls by name and the automation driver all go through it.
//
//   ST_REGISTER(Person) {
//       c.Field("iNo", &Person::iNo);
//       c.Op("GoSchool", &Person::GoSchool);
//   }
//
// Registration runs during static initialisation; programs take the objects of the libraries
// that hold registered classes directly (st_link_registered in cmake/StWarnings.cmake).
//
// Data tables the program is built with (the town's default coordinates, numbering constants)
// register the same way, by name, so tools read them from the program instead of copying them:
//
//   ST_REGISTER_TABLE(Places, "places") { return Json::array({...}); }
//
// A class with a `void FieldsChanged()` member hears of every field written through the
// registry (scene data, the automation driver's set) right after the write, so that it can keep
// what it derives from its fields up to date without comparing them every frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/value_codec.h"

namespace st {

struct FieldInfo {
    std::string name;
    std::string type;        // what the field expects, for messages
    bool holds_refs = false; // set after the whole scene exists
    std::vector<EnumName> enumeration;  // the named values of an enumeration field
    std::function<Json(const Component&)> get;
    std::function<void(Component&, const Json&, const SetContext&)> set;  // raises FieldError
    std::function<void(Component&)> label;  // names Ref/List fields for error lines
};

struct OperationInfo {
    std::string name;
    int arity = 0;            // 0 or 1
    std::string arg_type;     // for messages
    bool has_result = false;
    std::function<Json(Component&, const Json& args, const SetContext&)> call;  // raises FieldError
};

struct ClassInfo {
    std::string name;
    std::string base;  // registered base class whose fields and operations are inherited
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> ops;
};

class Registry {
public:
    static Registry& Get();

    void Add(ClassInfo info);
    const ClassInfo* Find(std::string_view name) const;
    // Own and inherited, most derived first.
    const FieldInfo* FindField(std::string_view cls, std::string_view field) const;
    const OperationInfo* FindOp(std::string_view cls, std::string_view op) const;
    std::vector<const FieldInfo*> Fields(std::string_view cls) const;
    std::vector<std::string> ClassNames() const;
    // Names registered more than once; the first registration stays (a build fault: tests check
    // that this is empty).
    const std::vector<std::string>& Duplicates() const { return duplicates_; }

    // Named data tables; a second table of one name is a duplicate like a second class.
    void AddTable(std::string name, std::function<Json()> make);
    const std::map<std::string, std::function<Json()>, std::less<>>& Tables() const { return tables_; }

    // A new component of the class, with its Ref/List fields labelled; nullptr if unknown.
    std::unique_ptr<Component> Create(std::string_view cls) const;
    // Calls an operation with its argument list ([] or [x]). Raises FieldError.
    Json Call(Component& c, std::string_view op, const Json& args, const SetContext& ctx) const;
    // The invoker the engine uses for delayed calls by name.
    static bool InvokeByName(Component& c, std::string_view op, std::string& error);

private:
    std::map<std::string, ClassInfo, std::less<>> classes_;
    std::map<std::string, std::function<Json()>, std::less<>> tables_;
    std::vector<std::string> duplicates_;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // Inherit the fields and operations of a registered base class.
    void Base(const char* base_name) { info_.base = base_name; }

    template <class V>
    void Field(const char* name, V T::*member) {
        FieldInfo f;
        f.name = name;
        f.type = Codec<V>::kType;
        f.holds_refs = HoldsRefs<V>::value;
        f.get = [member](const Component& c) { return Codec<V>::Get(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const Json& v, const SetContext& ctx) {
            T& self = static_cast<T&>(c);
            if constexpr (requires { self.FieldsChanged(); }) {
                // Told even when the value is refused: a refused array may be written in part.
                try {
                    Codec<V>::Set(self.*member, v, ctx);
                } catch (...) {
                    self.FieldsChanged();
                    throw;
                }
                self.FieldsChanged();
            } else {
                Codec<V>::Set(self.*member, v, ctx);
            }
        };
        if constexpr (IsRef<V>::value || IsList<V>::value) {
            f.label = [member, name](Component& c) { (static_cast<T&>(c).*member).SetLabel(name); };
        }
        if constexpr (std::is_enum_v<V>) {
            const auto names = EnumNames<V>::Entries();
            f.enumeration.assign(names.begin(), names.end());
        }
        info_.fields.push_back(std::move(f));
    }

    template <class R, class... A>
    void Op(const char* name, R (T::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations take no argument or one");
        OperationInfo op;
        op.name = name;
        op.arity = int(sizeof...(A));
        op.has_result = !std::is_void_v<R>;
        if constexpr (sizeof...(A) == 1) op.arg_type = Codec<ArgValue<A...>>::kType;
        op.call = [fn](Component& c, const Json& args, const SetContext& ctx) -> Json {
            T& self = static_cast<T&>(c);
            if constexpr (sizeof...(A) == 0) {
                if constexpr (std::is_void_v<R>) {
                    (self.*fn)();
                    return nullptr;
                } else {
                    return Codec<std::decay_t<R>>::Get((self.*fn)());
                }
            } else {
                using Arg = ArgValue<A...>;
                Arg arg{};
                Codec<Arg>::Set(arg, args.at(0), ctx);
                if constexpr (std::is_void_v<R>) {
                    (self.*fn)(Pass<A...>(arg));
                    return nullptr;
                } else {
                    return Codec<std::decay_t<R>>::Get((self.*fn)(Pass<A...>(arg)));
                }
            }
        };
        info_.ops.push_back(std::move(op));
    }

private:
    template <class V>
    struct IsList : std::false_type {};
    template <class V>
    struct IsList<List<V>> : std::true_type {};

    // Object and component pointer arguments travel as references.
    template <class A>
    struct ArgOf {
        using type = std::decay_t<A>;
    };
    template <class P>
    struct ArgOf<P*> {
        using type = Ref<P>;
    };
    template <class... A>
    using ArgValue = typename ArgOf<std::decay_t<A>...>::type;

    template <class A, class V>
    static decltype(auto) PassOne(V& v) {
        if constexpr (std::is_pointer_v<std::decay_t<A>>) return v.Get();
        else return (v);
    }
    template <class... A, class V>
    static decltype(auto) Pass(V& v) {
        return PassOne<A...>(v);
    }

    ClassInfo& info_;
};

template <class T>
bool RegisterClass(const char* name, void (*describe)(ClassBuilder<T>&)) {
    ClassInfo info;
    info.name = name;
    if constexpr (std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    ClassBuilder<T> builder(info);
    describe(builder);
    Registry::Get().Add(std::move(info));
    return true;
}

}  // namespace st

#define ST_REGISTER(Type)                                                              \
    static void StDescribe_##Type(::st::ClassBuilder<Type>& c);                        \
    [[maybe_unused]] static const bool st_registered_##Type =                          \
        ::st::RegisterClass<Type>(#Type, &StDescribe_##Type);                          \
    static void StDescribe_##Type([[maybe_unused]] ::st::ClassBuilder<Type>& c)

#define ST_REGISTER_TABLE(Id, name)                                                     \
    static ::st::Json StTable_##Id();                                                  \
    [[maybe_unused]] static const bool st_table_registered_##Id =                      \
        (::st::Registry::Get().AddTable(name, &StTable_##Id), true);                   \
    static ::st::Json StTable_##Id()
