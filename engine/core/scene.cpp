/*
 * Creates, finds and frees a scene's objects. objects_ owns them and sequences_ holds the creation
 * number for the same slot, so the two must change together and stay sorted; roots_, names_ and
 * tags_ hold raw pointers to the objects. An object joins the indexes in CreateObject and leaves
 * them in Free, which also trims or packs the empty slots. Look-ups by name or tag go through the
 * indexes, while paths start from roots_.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace st {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Children hold raw pointers into objects_; clear links before freeing.
    roots_.clear();
    names_.Clear();
    tags_.Clear();
    objects_.clear();
    sequences_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    sequences_.push_back(o.sequence());
    ++hierarchy_version_;
    names_.Add(o.name(), &o);
    tags_.Add(o.tag(), &o);
    // A parent from another scene is ignored and the object becomes a root.
    if (parent && &parent->scene() == this) {
        o.LinkParent(parent);
        parent->children_.push_back(&o);
    } else {
        roots_.push_back(&o);
    }
    o.RefreshHierarchyActive();
    return o;
}

void Scene::Free(std::vector<GameObject*>& destroyed) {
    // Freed in creation order, as a sweep of the whole scene would.
    std::sort(destroyed.begin(), destroyed.end(),
              [](const GameObject* a, const GameObject* b) { return a->sequence() < b->sequence(); });
    for (GameObject* o : destroyed) {
        // The indexes go first: they look the object up by its name, tag and number, which are
        // gone after the reset below.
        names_.Remove(o->name(), o);
        tags_.Remove(o->tag(), o);
        const auto at = std::lower_bound(sequences_.begin(), sequences_.end(), o->sequence());
        const std::size_t slot = std::size_t(at - sequences_.begin());
        if (slot == objects_.size() || objects_[slot].get() != o) continue;  // not one of this scene's
        // The number stays in sequences_, so the binary search above still works across empty
        // slots.
        objects_[slot].reset();
        ++freed_slots_;
    }
    destroyed.clear();
    // The newest objects are the likeliest to go (shots, effects): their slots are given back at
    // once, so empty slots do not gather at the end.
    while (!objects_.empty() && !objects_.back()) {
        objects_.pop_back();
        sequences_.pop_back();
        --freed_slots_;
    }
    constexpr std::size_t kSlack = 64;  // however small the scene, this many may wait
    // With 200 slots, 65 empty ones are enough (260 > 200); with 300 it takes 76 (304 > 300).
    if (freed_slots_ > kSlack && freed_slots_ * 4 > objects_.size()) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i]) {
                // kept does not pass i, so no object is overwritten before it has moved, and
                // creation order holds.
                objects_[kept] = std::move(objects_[i]);
                sequences_[kept++] = sequences_[i];
            }
        objects_.resize(kept);
        sequences_.resize(kept);
        freed_slots_ = 0;
    }
}

void Scene::AddRoot(GameObject* o) {
    ++hierarchy_version_;
    roots_.push_back(o);
}

void Scene::RemoveRoot(GameObject* o) {
    ++hierarchy_version_;
    if (const auto at = std::find(roots_.begin(), roots_.end(), o); at != roots_.end()) roots_.erase(at);
}

GameObject* Scene::FindPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name() != first || r->IsDestroyed()) continue;
        if (slash == std::string_view::npos) return r;
        // Roots may share a name: if the first "A" has no "B", "A/B" is tried under the next "A".
        if (GameObject* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        GameObject* o = FindPath(name);
        // FindPath returns inactive objects too, so the active test is made here.
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    if (const std::vector<GameObject*>* group = names_.Group(name))
        for (GameObject* o : *group)
            if (o->activeInHierarchy() && !o->IsDestroyed()) return o;
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    if (const std::vector<GameObject*>* group = tags_.Group(tag))
        for (GameObject* o : *group)
            if (o->activeInHierarchy() && !o->IsDestroyed()) return o;
    return nullptr;
}

// The result is in creation order, and empty when no active object has the tag.
std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (const std::vector<GameObject*>* group = tags_.Group(tag))
        for (GameObject* o : *group)
            if (o->activeInHierarchy() && !o->IsDestroyed()) out.push_back(o);
    return out;
}

}  // namespace st
