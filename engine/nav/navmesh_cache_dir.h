#pragma once
// Where baked navmeshes are kept: the "navmesh-cache" directory inside the program's data
// directory (--data-dir, $SCHOOLTOWN_DATA_DIR, then the XDG location).
#include "engine/platform/paths.h"

namespace st::nav {

inline constexpr const char* kNavMeshCacheDirName = "navmesh-cache";

// The cache directory for the current data directory flag and environment; error set when no
// data directory can be found.
platform::ResolvedDir ResolveNavMeshCacheDir();

// Worker threads for a bake on this machine (at most 4: a bake blocks a scene activation, but
// the machine has other work).
int NavBakeThreads();

}  // namespace st::nav
