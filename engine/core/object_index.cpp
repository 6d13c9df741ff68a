/*
 * Keeps each group sorted by sequence(), so Add and Remove can place or find an object by binary
 * search. Remove needs the key the object was added under, and the object still alive, as it reads
 * its number.
 */
#include "engine/core/object_index.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace st {

namespace {
bool CreatedBefore(const GameObject* a, const GameObject* b) { return a->sequence() < b->sequence(); }
}  // namespace

void ObjectIndex::Add(const std::string& key, GameObject* o) {
    std::vector<GameObject*>& group = groups_[key];
    // Objects are mostly added as they are created, so the place is nearly always the end.
    if (group.empty() || CreatedBefore(group.back(), o)) group.push_back(o);
    else group.insert(std::upper_bound(group.begin(), group.end(), o, CreatedBefore), o);
}

void ObjectIndex::Remove(const std::string& key, GameObject* o) {
    const auto it = groups_.find(key);
    if (it == groups_.end()) return;
    std::vector<GameObject*>& group = it->second;
    const auto at = std::lower_bound(group.begin(), group.end(), o, CreatedBefore);
    if (at != group.end() && *at == o) group.erase(at);
    // An emptied group is erased, so Group does not return an empty one, and a pointer it gave
    // earlier is dead from here.
    if (group.empty()) groups_.erase(it);
}

const std::vector<GameObject*>* ObjectIndex::Group(std::string_view key) const {
    const auto it = groups_.find(key);
    return it == groups_.end() ? nullptr : &it->second;
}

}  // namespace st
