#include "engine/core/scene.h"

#include <algorithm>
#include <unordered_set>

namespace st {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Children hold raw pointers into objects_; clear links before freeing.
    roots_.clear();
    names_.Clear();
    tags_.Clear();
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    ++hierarchy_version_;
    names_.Add(o.name(), &o);
    tags_.Add(o.tag(), &o);
    if (parent && &parent->scene() == this) {
        o.LinkParent(parent);
        parent->children_.push_back(&o);
    } else {
        roots_.push_back(&o);
    }
    o.RefreshHierarchyActive();
    return o;
}

void Scene::ForgetDestroyed() {
    std::unordered_set<std::string> names, tags;
    for (const auto& o : objects_)
        if (!o->GetAnchor()->alive) {
            names.insert(o->name());
            tags.insert(o->tag());
        }
    if (names.empty()) return;
    for (const std::string& n : names) names_.DropDestroyed(n);
    for (const std::string& t : tags) tags_.DropDestroyed(t);
    std::erase_if(objects_, [](const auto& p) { return !p->GetAnchor()->alive; });
}

void Scene::AddRoot(GameObject* o) {
    ++hierarchy_version_;
    roots_.push_back(o);
}

void Scene::RemoveRoot(GameObject* o) {
    ++hierarchy_version_;
    roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
}

GameObject* Scene::FindPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name() != first || r->IsDestroyed()) continue;
        if (slash == std::string_view::npos) return r;
        if (GameObject* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        GameObject* o = FindPath(name);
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

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (const std::vector<GameObject*>* group = tags_.Group(tag))
        for (GameObject* o : *group)
            if (o->activeInHierarchy() && !o->IsDestroyed()) out.push_back(o);
    return out;
}

}  // namespace st
