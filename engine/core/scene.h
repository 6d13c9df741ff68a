#pragma once
// Scene: owns the objects of one loaded scene. A scene can be built while not live (for
// example on a loader thread); its objects wake only when the engine activates it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_index.h"
#include "engine/core/object_list.h"

namespace st {

class Engine;

class Scene {
public:
    explicit Scene(std::string name = "Untitled");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool IsLive() const { return engine_ != nullptr; }
    Engine* engine() const { return engine_; }

    // Creates an object under parent (top level when null). In a live scene it wakes at once
    // when active.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

    const std::vector<GameObject*>& roots() const { return roots_; }
    // Rises whenever an object is created, re-parented or destroyed, so a system that keeps
    // something in hierarchy order can tell when to rebuild it.
    std::uint64_t hierarchy_version() const { return hierarchy_version_; }
    // Every object, in creation order (scene order).
    ObjectList objects() const { return {objects_, objects_.size() - freed_slots_}; }

    // "Root/GameManager": names from the top level joined by "/". Inactive objects included.
    GameObject* FindPath(std::string_view path) const;
    // First active object with that name (a path when it contains "/").
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

    template <class T>
    std::vector<T*> FindComponents(bool include_inactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects()) {
            if (o->IsDestroyed() || (!include_inactive && !o->activeInHierarchy())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindComponent(bool include_inactive = false) const {
        for (const auto& o : objects()) {
            if (o->IsDestroyed() || (!include_inactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

private:
    friend class Engine;
    friend class GameObject;
    void AddRoot(GameObject* o);
    // Frees `destroyed` (objects of this scene whose anchors are dead), found by their creation
    // numbers: the cost follows how many went, not the scene's size.
    void Free(std::vector<GameObject*>& destroyed);
    void RemoveRoot(GameObject* o);

    std::string name_;
    Engine* engine_ = nullptr;
    // In creation order; a freed object leaves an empty slot until a quarter of them are empty.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::uint64_t> sequences_;  // of every slot, empty or not: where an object is
    std::size_t freed_slots_ = 0;
    std::vector<GameObject*> roots_;
    std::uint64_t hierarchy_version_ = 0;
    // Every object by name and by tag, for the look-ups by name and tag.
    ObjectIndex names_;
    ObjectIndex tags_;
};

}  // namespace st
