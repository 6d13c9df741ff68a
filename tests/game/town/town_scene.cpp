/*
 * Wraps the Town prefab in a one-object scene written inline, so no scene file is needed on disk.
 */
#include "tests/game/town/town_scene.h"

namespace st::test {

SceneLoadResult LoadTownScene() {
    const SceneLoader loader(ST_SOURCE_DIR "/assets/prefabs");
    return loader.LoadText(R"({"format": 1, "name": "TownTest", "objects": [{"prefab": "Town"}]})",
                           "TownTest.json");
}

}  // namespace st::test
