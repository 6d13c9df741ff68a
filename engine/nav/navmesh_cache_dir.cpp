/*
 * Places the navmesh cache inside the resolved data directory and picks how many threads a bake
 * gets.
 */
#include "engine/nav/navmesh_cache_dir.h"

#include <algorithm>
#include <thread>

#include "engine/platform/current_settings.h"

namespace st::nav {

platform::ResolvedDir ResolveNavMeshCacheDir() {
    platform::ResolvedDir dir = platform::ResolveDataDir(platform::DataDirSourcesFromEnvironment(platform::DataDirFlag()));
    if (dir.ok()) dir.path /= kNavMeshCacheDirName;
    return dir;
}

// hardware_concurrency may return 0 when unknown; the clamp turns that into 1.
int NavBakeThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)); }

}  // namespace st::nav
