#include "engine/core/scene.h"

#include <algorithm>

namespace st {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Children hold raw pointers into objects_; clear links before freeing.
    roots_.clear();
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent && &parent->scene() == this) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    } else {
        roots_.push_back(&o);
    }
    o.RefreshHierarchyActive();
    return o;
}

void Scene::AddRoot(GameObject* o) { roots_.push_back(o); }

void Scene::RemoveRoot(GameObject* o) {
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
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && !o->IsDestroyed() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && !o->IsDestroyed() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && !o->IsDestroyed() && o->tag() == tag) out.push_back(o.get());
    return out;
}

}  // namespace st
