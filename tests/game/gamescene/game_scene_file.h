#pragma once
// The game scene as its file holds it: loaded once from assets/, with helpers to walk it.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/scene/scene_file.h"

namespace st::game::test {

// Loads assets/scenes/GameScene.json with the prefabs of assets/prefabs.
SceneLoadResult LoadGameScene();

// The field's value as scene data (null when the class or field is not registered).
nlohmann::json FieldValue(const Component& c, const std::string& field);
// The first component of that registered class on the object, or nullptr.
Component* ComponentNamed(const GameObject& o, const std::string& cls);
bool Registered(const std::string& cls);

// Objects below `root` (itself included) whose tag is `tag`.
std::vector<GameObject*> Tagged(GameObject& root, const std::string& tag);
// Direct children of the object at `path`.
std::vector<GameObject*> ChildrenOf(const Scene& scene, const std::string& path);

}  // namespace st::game::test
