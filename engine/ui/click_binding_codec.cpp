/*
 * Converts a click binding to scene JSON and back, holding a loaded one against the registry so
 * that a mismatch shows at load and not at the click. Set checks the JSON's shape first, then the
 * class, the operation and the argument count, and reads the target last. A failed check throws.
 */
#include "engine/ui/click_binding_codec.h"

#include "engine/scene/registry.h"

namespace st {
namespace {

std::string RequiredName(const Json& v, const char* key) {
    if (!v.contains(key)) throw FieldError(std::string("click binding without \"") + key + "\"");
    const Json& name = v[key];
    if (!name.is_string() || name.get<std::string>().empty())
        throw FieldError(std::string("click binding \"") + key + "\": expected a non-empty string, got " +
                         JsonTypeName(name));
    return name.get<std::string>();
}

}  // namespace

Json Codec<ClickBinding>::Get(const ClickBinding& b) {
    return {{"target", Codec<Ref<GameObject>>::Get(b.target)}, {"component", b.component}, {"op", b.op}, {"arg", b.arg}};
}

void Codec<ClickBinding>::Set(ClickBinding& out, const Json& v, const SetContext& ctx) {
    if (!v.is_object()) ThrowExpected(kType, v);
    for (const auto& [key, _] : v.items()) {
        // Without this check a misspelt key such as "args" would be ignored and the binding read
        // as one without an argument.
        if (key != "target" && key != "component" && key != "op" && key != "arg")
            throw FieldError("click binding: unknown key \"" + key + "\" (expected target, component, op, arg)");
    }
    // Filled locally and moved into out at the end, so a throw on the way leaves the caller's
    // binding unchanged.
    ClickBinding b;
    b.component = RequiredName(v, "component");
    b.op = RequiredName(v, "op");
    b.arg = v.contains("arg") ? v["arg"] : Json(nullptr);
    if (b.arg.is_object() || b.arg.is_array())
        throw FieldError("click binding \"arg\": expected null, a number, a boolean or a string, got " +
                         JsonTypeName(b.arg));

    const Registry& registry = Registry::Get();
    if (!registry.Find(b.component)) throw FieldError("click binding: no registered class '" + b.component + "'");
    const OperationInfo* op = registry.FindOp(b.component, b.op);
    if (!op) throw FieldError("click binding: " + b.component + " has no operation '" + b.op + "'");
    // Null counts as no argument, matching Button::CallBinding, which then passes an empty array.
    // With "arg": 1, given is 1, so an operation of arity 0 is refused; one of arity 2 can't be
    // bound at all.
    const int given = b.arg.is_null() ? 0 : 1;
    if (op->arity != given) {
        throw FieldError("click binding: " + b.component + "." + b.op + " takes " +
                         (op->arity == 0 ? std::string("no argument") : "one argument (" + op->arg_type + ")") +
                         (given == 0 ? ", but \"arg\" is null" : ", but \"arg\" is given"));
    }

    if (!v.contains("target")) throw FieldError("click binding without \"target\"");
    try {
        Codec<Ref<GameObject>>::Set(b.target, v["target"], ctx);
    } catch (const FieldError& e) {
        throw FieldError(std::string("click binding \"target\": ") + e.what());
    }
    out = std::move(b);
}

}  // namespace st
