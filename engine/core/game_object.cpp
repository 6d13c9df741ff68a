/*
 * Keeps an object's links consistent: its name and tag match the scene's lookup indexes, and its
 * parent link matches either the parent's child list or the scene's root list. SetActive and
 * SetParent both end in RefreshHierarchyActive, which recomputes the cached active flag, tells the
 * engine and descends to the children, but only where the flag changed.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_set>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace st {
namespace {
std::atomic<std::uint64_t> g_object_sequence{0};

// Every tag ever given, kept for the program's life (set nodes stay put): an object holds a
// pointer. Scenes may be built on a loader thread, hence the lock.
std::mutex g_tag_lock;
std::unordered_set<std::string>& Tags() {
    static std::unordered_set<std::string>* tags = new std::unordered_set<std::string>{"Untagged"};
    return *tags;
}

// Insert returns the existing node for a known tag, so equal tags share one address and the
// reference stays valid after the lock is released.
const std::string& InternTag(std::string tag) {
    std::lock_guard lock(g_tag_lock);
    return *Tags().insert(std::move(tag)).first;
}

const std::string& UntaggedTag() {
    static const std::string& untagged = InternTag("Untagged");
    return untagged;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string name)
    : transform_(*this),
      scene_(&scene),
      name_(std::move(name)),
      tag_(&UntaggedTag()),
      anchor_(std::make_shared<Anchor>()),
      sequence_(++g_object_sequence) {}

// The anchor is shared, so holders can outlive the object and still read that it is gone.
GameObject::~GameObject() { anchor_->alive = false; }

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    // Removal needs the old name as its key, so it comes before the assignment.
    scene_->names_.Remove(name_, this);
    name_ = std::move(name);
    scene_->names_.Add(name_, this);
}

void GameObject::SetTag(std::string tag) {
    if (tag == *tag_) return;
    scene_->tags_.Remove(*tag_, this);
    tag_ = &InternTag(std::move(tag));
    scene_->tags_.Add(*tag_, this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    // Owner and list entry are set first, so the engine is told of a component already on its
    // object.
    if (Engine* e = scene_->engine()) e->OnComponentAttached(c);
    return c;
}

Component* GameObject::GetComponentByName(std::string_view type_name) const {
    for (const auto& c : components_)
        if (type_name == c->TypeName()) return c.get();
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    RefreshHierarchyActive();
}

// A child of an inactive parent turns inactive but keeps its own active_self_, so it comes back
// with the parent. An object whose flag does not change ends the descent there.
void GameObject::RefreshHierarchyActive() {
    const bool now = active_self_ && ParentActive() && scene_->IsLive() && !destroy_pending_;
    if (now == active_in_hierarchy_) return;
    // Stored before the engine is told, so a callback that leads back here sees the new state.
    active_in_hierarchy_ = now;
    Engine* e = scene_->engine();
    if (e) {
        if (now) e->OnObjectActivated(*this);
        else e->OnObjectDeactivated(*this);
    }
    // Index loop: a callback may add children while we walk them.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshHierarchyActive();
}

void GameObject::SetParent(GameObject* new_parent, bool keep_world) {
    if (new_parent == parent_) return;
    for (GameObject* p = new_parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    if (new_parent && &new_parent->scene() != scene_) return;
    // Read before relinking, because the world pose depends on the old parent.
    const Vec3 world_pos = transform_.position();
    const Quat world_rot = transform_.rotation();
    const Vec3 world_scale = transform_.lossyScale();

    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        scene_->RemoveRoot(this);
    }
    LinkParent(new_parent);
    ++scene_->hierarchy_version_;
    if (parent_) parent_->children_.push_back(this);
    else scene_->AddRoot(this);

    if (keep_world) {
        transform_.SetPosition(world_pos);
        transform_.SetRotation(world_rot);
        const Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3(1);
        // Local scale is world scale over the parent's: 6 under a parent of 2 gives 3. A zero
        // parent axis takes the world value to avoid dividing by zero.
        transform_.SetLocalScale(Vec3(ps.x != 0 ? world_scale.x / ps.x : world_scale.x,
                                      ps.y != 0 ? world_scale.y / ps.y : world_scale.y,
                                      ps.z != 0 ? world_scale.z / ps.z : world_scale.z));
    } else {
        transform_.Touch();
    }
    RefreshHierarchyActive();
}

// Takes the first live match at each level and never backtracks: for "a/b" with two children named
// "a", only the first is searched for "b". An empty path returns this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : cur->children_)
            if (c->name_ == part && !c->destroy_pending_) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

int GameObject::SiblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : scene_->roots();
    const auto it = std::find(sib.begin(), sib.end(), this);
    return it == sib.end() ? -1 : int(it - sib.begin());
}

}  // namespace st
