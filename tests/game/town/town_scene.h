#pragma once
// The town prefab as the game scene holds it: instantiated at the origin of a tiny scene.
#include "engine/scene/scene_file.h"

namespace st::test {

// Loads {"format": 1, "objects": [{"prefab": "Town"}]} with the project's prefab directory.
SceneLoadResult LoadTownScene();

}  // namespace st::test
