#include "engine/core/object_index.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace st {

void ObjectIndex::Add(const std::string& key, GameObject* o) {
    std::vector<GameObject*>& group = groups_[key];
    // Objects are mostly added as they are created, so the place is nearly always the end.
    const auto later = [](const GameObject* a, const GameObject* b) { return a->sequence() < b->sequence(); };
    if (group.empty() || later(group.back(), o)) group.push_back(o);
    else group.insert(std::upper_bound(group.begin(), group.end(), o, later), o);
}

void ObjectIndex::Remove(const std::string& key, GameObject* o) {
    const auto it = groups_.find(key);
    if (it == groups_.end()) return;
    std::erase(it->second, o);
    if (it->second.empty()) groups_.erase(it);
}

void ObjectIndex::DropDestroyed(const std::string& key) {
    const auto it = groups_.find(key);
    if (it == groups_.end()) return;
    std::erase_if(it->second, [](const GameObject* o) { return !o->GetAnchor()->alive; });
    if (it->second.empty()) groups_.erase(it);
}

const std::vector<GameObject*>* ObjectIndex::Group(std::string_view key) const {
    const auto it = groups_.find(key);
    return it == groups_.end() ? nullptr : &it->second;
}

}  // namespace st
