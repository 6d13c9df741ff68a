/*
 * Stores the registered classes and data tables by name, and looks up fields and operations along
 * the chain of base classes. Create builds a component and labels its fields, while Call and
 * InvokeByName run an operation found through the component's TypeName.
 */
#include "engine/scene/registry.h"

#include "engine/core/log.h"

namespace st {

Registry& Registry::Get() {
    // Built on the first call, so registrations during static initialisation find it ready
    // whatever order the source files run in.
    static Registry registry;
    return registry;
}

void Registry::Add(ClassInfo info) {
    // Copied first because info is moved into the map, yet the name is still needed if it turns
    // out to be a duplicate.
    std::string name = info.name;
    if (!classes_.emplace(name, std::move(info)).second) duplicates_.push_back(name);
}

void Registry::AddTable(std::string name, std::function<Json()> make) {
    if (!tables_.emplace(name, std::move(make)).second) duplicates_.push_back("table " + name);
}

const ClassInfo* Registry::Find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

const FieldInfo* Registry::FindField(std::string_view cls, std::string_view field) const {
    // Starts at the class itself, so a derived field hides a base field of the same name. An
    // unregistered base ends the walk.
    for (const ClassInfo* c = Find(cls); c; c = c->base.empty() ? nullptr : Find(c->base)) {
        for (const FieldInfo& f : c->fields)
            if (f.name == field) return &f;
    }
    return nullptr;
}

const OperationInfo* Registry::FindOp(std::string_view cls, std::string_view op) const {
    for (const ClassInfo* c = Find(cls); c; c = c->base.empty() ? nullptr : Find(c->base)) {
        for (const OperationInfo& o : c->ops)
            if (o.name == op) return &o;
    }
    return nullptr;
}

// A name declared in both a class and its base is listed twice, the derived one first; ClassPlan
// relies on that order. The pointers lead into the registry's own entries.
std::vector<const FieldInfo*> Registry::Fields(std::string_view cls) const {
    std::vector<const FieldInfo*> out;
    for (const ClassInfo* c = Find(cls); c; c = c->base.empty() ? nullptr : Find(c->base))
        for (const FieldInfo& f : c->fields) out.push_back(&f);
    return out;
}

std::vector<std::string> Registry::ClassNames() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : classes_) out.push_back(name);
    return out;
}

std::unique_ptr<Component> Registry::Create(std::string_view cls) const {
    const ClassInfo* info = Find(cls);
    if (!info || !info->create) return nullptr;
    std::unique_ptr<Component> c = info->create();
    for (const FieldInfo* f : Fields(cls))
        if (f->label) f->label(*c);
    return c;
}

Json Registry::Call(Component& c, std::string_view op, const Json& args, const SetContext& ctx) const {
    const OperationInfo* info = FindOp(c.TypeName(), op);
    if (!info) throw FieldError(std::string(c.TypeName()) + " has no operation " + QuoteText(std::string(op)));
    // Null stands for an empty list, so an operation without arguments can be called with either.
    const Json list = args.is_null() ? Json::array() : args;
    if (!list.is_array()) throw FieldError("arguments must be an array");
    if (int(list.size()) != info->arity) {
        throw FieldError(std::string(c.TypeName()) + "." + info->name + " takes " +
                         (info->arity == 0 ? std::string("no argument")
                                           : "one argument (" + info->arg_type + ")") +
                         ", got " + std::to_string(list.size()));
    }
    try {
        return info->call(c, list, ctx);
    } catch (const FieldError& e) {
        // The argument is decoded inside info->call, where the operation's name is not known, so
        // it is added here.
        throw FieldError(std::string(c.TypeName()) + "." + info->name + " argument: " + e.what());
    }
}

// Reports an unknown operation or a missing argument through error and false instead of raising
// FieldError as Call does. The operation's result is dropped.
bool Registry::InvokeByName(Component& c, std::string_view op, std::string& error) {
    const OperationInfo* info = Get().FindOp(c.TypeName(), op);
    if (!info) {
        error = "no operation " + QuoteText(std::string(op));
        return false;
    }
    if (info->arity != 0) {
        error = "operation " + QuoteText(std::string(op)) + " needs an argument";
        return false;
    }
    info->call(c, Json::array(), SetContext{});
    return true;
}

}  // namespace st
