#pragma once
// What the loader needs of a registered class for every component of it — the factory, the
// fields by name, the Ref/List fields to label — gathered once per load rather than looked up
// again in the registry for each component and each field.
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/registry.h"

namespace st {

struct ClassPlan {
    const ClassInfo* info = nullptr;
    std::vector<const FieldInfo*> fields;    // own and inherited, most derived first
    std::vector<const FieldInfo*> labelled;  // the fields that carry a label
    std::unordered_map<std::string_view, const FieldInfo*> by_name;  // for classes with many fields

    // As Registry::FindField: the most derived field of that name, or null.
    const FieldInfo* Field(std::string_view name) const;
    // As Registry::Create: a new component with its Ref/List fields labelled; null when the
    // class has no factory.
    std::unique_ptr<Component> Create() const;
};

class ClassPlans {
public:
    explicit ClassPlans(const Registry& registry) : registry_(registry) {}
    // Null for a class the registry does not know.
    const ClassPlan* Find(std::string_view cls);

private:
    const Registry& registry_;
    std::unordered_map<std::string_view, ClassPlan> plans_;  // keys view ClassInfo::name
};

}  // namespace st
