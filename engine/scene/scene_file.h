#pragma once
// Scene files (assets/scenes/*.json) and prefabs (assets/prefabs/*.json).
//
//   {"format": 1, "name": "GameScene", "objects": [NODE, ...]}          a scene
//   {"format": 1, "root": NODE}                                          a prefab
//   NODE = {"name": "Player", "id"?, "tag"?, "active"?, "position"?, "rotation"? (Euler degrees),
//           "scale"?, "components"?: [{"type": "Person", "enabled"?, "fields"?: {...}}],
//           "children"?: [NODE, ...]}
//        | {"prefab": "Student", NODE's keys as overrides of the prefab's root,
//           "overrides"?: {"Person.iNo": 3, "Head/Hair:MeshRenderer.color": "#332211"},
//           "components"?/"children"?: added to the instance}
// References are object paths from the top level ("Root/GameManager"), relative paths from the
// object holding the field ("./Head", "../Sibling") or ids ("#student3").
//
// A broken file fails whole: the result holds every error found and no scene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/scene.h"
#include "engine/scene/value_codec.h"

namespace st {

inline constexpr int kSceneFormatVersion = 1;

struct SceneLoadError {
    std::string file;
    std::string pointer;    // JSON pointer, or "line L, column C" for a parse error
    std::string object;     // object path, when known
    std::string component;  // class, when known
    std::string field;
    std::string message;
    std::string ToString() const;
};

struct SceneLoadResult {
    std::unique_ptr<Scene> scene;  // null when errors is not empty
    std::vector<SceneLoadError> errors;
    std::unordered_map<std::string, GameObject*> ids;
    bool ok() const { return scene && errors.empty(); }
    std::string ErrorText() const;  // one line per error
};

// progress(fraction in [0, 1]) is called from the loading thread as the work advances.
using LoadProgress = std::function<void(float)>;

class SceneLoader {
public:
    // prefab_dir holds <Name>.json prefabs.
    explicit SceneLoader(std::string prefab_dir);

    SceneLoadResult LoadFile(const std::string& path, const LoadProgress& progress = {}) const;
    SceneLoadResult LoadText(const std::string& text, const std::string& file_label,
                             const LoadProgress& progress = {}) const;
    SceneLoadResult LoadJson(const Json& doc, const std::string& file_label,
                             const LoadProgress& progress = {}) const;

private:
    std::string prefab_dir_;
};

// Why an object cannot carry this name (a path could not reach it), or null when it can.
const char* ObjectNameProblem(std::string_view name);
// One message per name that two children of one parent (or two top-level objects) share:
// loading allows it (ids reach them), but paths reach only the first.
std::vector<std::string> DuplicateSiblingNames(const Scene& scene);

inline constexpr std::uintmax_t kMaxSceneFileBytes = 64u << 20;

// Reads a whole regular file of at most kMaxSceneFileBytes; false with error set when it cannot.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error);

}  // namespace st
