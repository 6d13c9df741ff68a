#pragma once
// GameObject: a node of the scene tree with a name, a tag, an active flag, a transform and
// components. Objects belong to a scene; destruction takes effect at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/anchor.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace st {

class Scene;

// Aligned to a cache line, with the transform first: the transform's hot values are one line.
class alignas(64) GameObject {
public:
    static constexpr const char* StaticTypeName() { return "GameObject"; }

    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return *tag_; }
    void SetTag(std::string tag);
    // Creation order across every scene (a later object has a larger number).
    std::uint64_t sequence() const { return sequence_; }
    bool CompareTag(std::string_view tag) const { return *tag_ == tag; }

    bool activeSelf() const { return active_self_; }
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    const AnchorPtr& GetAnchor() const { return anchor_; }
    bool IsDestroyed() const { return !anchor_->alive || destroy_pending_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Keeps the world pose when keep_world is true, else keeps the local values.
    void SetParent(GameObject* parent, bool keep_world = true);
    GameObject* FindChild(std::string_view path) const;  // "a/b/c" below this object
    std::string Path() const;                            // names from the top level joined by "/"
    int SiblingIndex() const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(include_inactive, out);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    Component* GetComponentByName(std::string_view type_name) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    template <class T>
    void CollectInChildren(bool include_inactive, std::vector<T*>& out) const {
        if (!include_inactive && !active_in_hierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* child : children_) child->CollectInChildren<T>(include_inactive, out);
    }
    Component& Attach(std::unique_ptr<Component> component);
    void RefreshHierarchyActive();
    bool ParentActive() const { return !parent_ || parent_->active_in_hierarchy_; }
    // Every change of parent goes through here: the transform keeps its parent's transform.
    void LinkParent(GameObject* parent) {
        parent_ = parent;
        transform_.LinkParent(parent ? &parent->transform_ : nullptr);
    }

    Transform transform_;  // first: see the alignment
    Scene* scene_;
    std::string name_;
    const std::string* tag_;  // interned: a scene has few tags and many objects
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;  // set when the object enters its scene
    bool destroy_pending_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    AnchorPtr anchor_;
    std::uint64_t sequence_ = 0;
};

}  // namespace st
