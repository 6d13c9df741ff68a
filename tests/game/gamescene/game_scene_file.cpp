/*
 * Loads the scene with paths built from ST_SOURCE_DIR and reads it back through the registry and
 * the object tree; no engine runs here.
 */
#include "tests/game/gamescene/game_scene_file.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/scene/registry.h"

namespace st::game::test {

SceneLoadResult LoadGameScene() {
    return SceneLoader(ST_SOURCE_DIR "/assets/prefabs").LoadFile(ST_SOURCE_DIR "/assets/scenes/GameScene.json");
}

bool Registered(const std::string& cls) { return Registry::Get().Find(cls) != nullptr; }

Component* ComponentNamed(const GameObject& o, const std::string& cls) { return o.GetComponentByName(cls); }

nlohmann::json FieldValue(const Component& c, const std::string& field) {
    const FieldInfo* f = Registry::Get().FindField(c.TypeName(), field);
    // An unregistered class or field gives a null json instead of a failure, so a misspelt name
    // shows up only in the caller's comparison.
    return f ? f->get(c) : nlohmann::json();
}

namespace {
// Depth first, a parent before its children; inactive objects are not skipped.
void CollectTagged(GameObject& o, const std::string& tag, std::vector<GameObject*>& out) {
    if (o.CompareTag(tag)) out.push_back(&o);
    for (GameObject* c : o.children()) CollectTagged(*c, tag, out);
}
}  // namespace

std::vector<GameObject*> Tagged(GameObject& root, const std::string& tag) {
    std::vector<GameObject*> out;
    CollectTagged(root, tag, out);
    return out;
}

std::vector<GameObject*> ChildrenOf(const Scene& scene, const std::string& path) {
    GameObject* o = scene.FindPath(path);
    // Throwing keeps a wrong path from passing for an object without children.
    if (!o) throw std::runtime_error("no object " + path);
    return {o->children().begin(), o->children().end()};
}

}  // namespace st::game::test
