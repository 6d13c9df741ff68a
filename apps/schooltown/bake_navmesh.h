#pragma once
// `schooltown --bake-navmesh SCENE`: bakes a scene's navmesh into the navmesh cache ahead of play,
// so that activating the scene only loads it.
#include <string>

namespace st::app {

// Loads the scene file of `scene_name` (assets/scenes/<name>.json), bakes the NavGeometry in it
// with its NavMeshSettings into the data directory's navmesh-cache (an entry already there for
// the same input is reused), and prints the tile and polygon counts and the cache file. Returns
// 0, or 1 with a message on stderr when the scene does not load, has no NavGeometry, no data
// directory can be found or the bake fails. Call after the --data-dir flag is set.
int BakeNavmeshCommand(const std::string& scene_name);

}  // namespace st::app
