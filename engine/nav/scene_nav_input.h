#pragma once
// Turns a scene's NavGeometry boxes and its NavMeshSettings into bake input. The same scene gives
// the same input whether it is live or only loaded from its file (the bake command), so both
// find the same cache entry: objects count as they are set in the scene (active flags along the
// parent chain, enabled components), not by whether the engine has activated them.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/nav/bake_input.h"

namespace st::nav {

struct SceneNavInput {
    BakeInput input;
    BakeSettings settings;           // the NavMeshSettings' values, else the defaults
    std::string settings_object;     // path of the object they came from; empty for the defaults
    std::size_t geometry_count = 0;  // boxes taken
    std::vector<std::string> warnings;  // boxes skipped, a second NavMeshSettings
};

SceneNavInput CollectSceneNavInput(const Scene& scene);

// Adds one box (center and size in the space of `world`) as twelve triangles wound outward.
// Walkable boxes mark every face walkable and leave it to the bake's slope limit to keep only
// the faces that point up; obstacle boxes that stand upright also block the floor inside them.
// False (nothing added) when the box is degenerate or not finite.
bool AppendNavBox(BakeInput& input, const Mat4& world, const Vec3& center, const Vec3& size, NavArea area,
                  const BakeSettings& settings);

}  // namespace st::nav
