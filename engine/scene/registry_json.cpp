/*
 * Builds the JSON description of the registry by walking its classes and its tables. For each
 * class it tries to make one default component and reads the fields' defaults from that single
 * object, so a class that cannot be made still appears, with null defaults. Defaults and tables
 * pass through ShortestFloats before they are stored.
 */
#include "engine/scene/registry_json.h"

#include <charconv>
#include <cstdlib>
#include <exception>

namespace st {
namespace {

Json FieldJson(const FieldInfo& f, const Component* defaults) {
    Json field = {{"name", f.name}, {"type", f.type}};
    Json value = nullptr;
    if (defaults) {
        try {
            value = f.get(*defaults);
        } catch (const std::exception&) {
            value = nullptr;  // a getter that needs a live scene has no default to show
        }
    }
    ShortestFloats(value);
    field["default"] = std::move(value);
    if (!f.enumeration.empty()) {
        Json names = Json::array();
        for (const EnumName& e : f.enumeration) names.push_back({{"name", e.name}, {"value", e.value}});
        field["enumeration"] = std::move(names);
    }
    return field;
}

Json OperationJson(const OperationInfo& op) {
    Json o = {{"name", op.name}, {"arity", op.arity}, {"result", op.has_result}};
    // An operation of arity 0 has a null argument type, whatever arg_type holds.
    o["argument"] = op.arity ? Json(op.arg_type) : Json(nullptr);
    return o;
}

Json TablesOf(const Registry& registry) {
    Json tables = Json::object();
    for (const auto& [name, make] : registry.Tables()) {
        Json table = make();
        ShortestFloats(table);
        tables[name] = std::move(table);
    }
    return tables;
}

}  // namespace

void ShortestFloats(Json& value) {
    if (value.is_array() || value.is_object()) {
        for (Json& item : value) ShortestFloats(item);
        return;
    }
    if (!value.is_number_float()) return;
    const double d = value.get<double>();
    const float f = static_cast<float>(d);
    // NaN leaves here too, since it compares unequal to itself. A second pass changes nothing: 4.1
    // as a double is not exactly a float.
    if (static_cast<double>(f) != d) return;
    char text[32];
    // The float is printed, not the double, which gives the short digits: 4.099999904632568
    // becomes "4.1", and strtod then yields the double nearest to 4.1. One byte of the buffer is
    // held back for the terminator that strtod needs.
    const auto end = std::to_chars(text, text + sizeof text - 1, f).ptr;
    *end = '\0';
    value = std::strtod(text, nullptr);
}

Json RegistryJson(const Registry& registry) {
    Json classes = Json::array();
    for (const std::string& name : registry.ClassNames()) {
        const ClassInfo& info = *registry.Find(name);
        std::unique_ptr<Component> defaults;
        // A Create that throws costs the class its defaults, not its entry.
        try {
            defaults = registry.Create(name);
        } catch (const std::exception&) {
            defaults.reset();
        }
        Json fields = Json::array();
        for (const FieldInfo& f : info.fields) fields.push_back(FieldJson(f, defaults.get()));
        Json ops = Json::array();
        for (const OperationInfo& op : info.ops) ops.push_back(OperationJson(op));
        classes.push_back({{"name", name},
                           {"base", info.base.empty() ? Json(nullptr) : Json(info.base)},
                           {"creatable", bool(info.create)},
                           {"fields", std::move(fields)},
                           {"operations", std::move(ops)}});
    }
    return {{"format", 1}, {"classes", std::move(classes)}, {"tables", TablesOf(registry)}};
}

Json TablesJson(const Registry& registry) { return {{"format", 1}, {"tables", TablesOf(registry)}}; }

}  // namespace st
