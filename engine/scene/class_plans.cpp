/*
 * Gathers a class's registry data once, so that field lookups and component creation need not
 * search the registry again. Find builds the plan on first request and returns the stored one
 * afterwards.
 */
#include "engine/scene/class_plans.h"

namespace st {
namespace {
// Up to this many fields a scan beats hashing the name.
constexpr std::size_t kScanLimit = 8;
}  // namespace

const FieldInfo* ClassPlan::Field(std::string_view name) const {
    if (fields.size() <= kScanLimit) {
        for (const FieldInfo* f : fields)
            if (f->name == name) return f;
        return nullptr;
    }
    const auto it = by_name.find(name);
    return it == by_name.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ClassPlan::Create() const {
    if (!info->create) return nullptr;
    std::unique_ptr<Component> c = info->create();
    for (const FieldInfo* f : labelled) f->label(*c);
    return c;
}

const ClassPlan* ClassPlans::Find(std::string_view cls) {
    if (const auto it = plans_.find(cls); it != plans_.end()) return &it->second;
    const ClassInfo* info = registry_.Find(cls);
    if (!info) return nullptr;
    ClassPlan plan;
    plan.info = info;
    plan.fields = registry_.Fields(cls);
    for (const FieldInfo* f : plan.fields) {
        if (f->label) plan.labelled.push_back(f);
        // Eight fields leave by_name empty and nine fill it, so Field must test the same limit.
        if (plan.fields.size() > kScanLimit) plan.by_name.emplace(f->name, f);  // keeps the first: the most derived
    }
    // The key views the registry's own name, since cls may not outlive the call. Rehashing does
    // not move map elements, so returned pointers stay valid.
    return &plans_.emplace(std::string_view(info->name), std::move(plan)).first->second;
}

}  // namespace st
