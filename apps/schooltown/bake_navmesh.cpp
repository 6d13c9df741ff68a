/*
 * Bakes one scene's navmesh from the command line and reports where the result lies. Control runs
 * straight down a chain of checks, and a failed one returns at once with its message: find the
 * scene file, load it, collect its navigation input, resolve the cache directory, load or bake the
 * mesh, then build a usable mesh from the result. The cheap checks come first, so a mistyped scene
 * name costs no bake.
 */
#include "apps/schooltown/bake_navmesh.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "apps/schooltown/options.h"
#include "engine/nav/navmesh.h"
#include "engine/nav/navmesh_cache.h"
#include "engine/nav/navmesh_cache_dir.h"
#include "engine/nav/scene_nav_input.h"
#include "engine/scene/asset_paths.h"
#include "engine/scene/scene_file.h"

namespace st::app {
namespace {

// Hands back the exit code, so a check can report and leave in one statement.
int Fail(const std::string& message) {
    std::cerr << "schooltown: --bake-navmesh: " << message << "\n";
    return kExitFailure;
}

}  // namespace

int BakeNavmeshCommand(const std::string& scene_name) {
    if (scene_name.empty()) return Fail("no scene name given");
    const std::string path = ScenePath(scene_name);
    std::error_code ec;
    // The error_code overload keeps a file system error from throwing; such a path is reported as
    // not found.
    if (!std::filesystem::is_regular_file(path, ec)) return Fail("scene '" + scene_name + "' not found (" + path + ")");
    SceneLoadResult loaded = SceneLoader(PrefabDir()).LoadFile(path);
    if (!loaded.ok()) return Fail("scene '" + scene_name + "' does not load:\n" + loaded.ErrorText());

    const nav::SceneNavInput in = nav::CollectSceneNavInput(*loaded.scene);
    for (const std::string& w : in.warnings) std::cerr << "schooltown: --bake-navmesh: warning: " << w << "\n";
    if (in.geometry_count == 0)
        return Fail("scene '" + scene_name + "' has no NavGeometry: nothing to bake (its agents walk in straight lines)");
    const platform::ResolvedDir dir = nav::ResolveNavMeshCacheDir();
    if (!dir.ok()) return Fail("no navmesh cache directory: " + dir.error);

    const auto start = std::chrono::steady_clock::now();
    const nav::CacheResult result = nav::LoadOrBake(dir.path, in.input, in.settings, nav::NavBakeThreads());
    // The clock covers LoadOrBake alone, so on a cache hit the printed time is that of the load.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.ok()) {
        const std::string where = in.settings_object.empty() ? "" : " (NavMeshSettings on " + in.settings_object + ")";
        return Fail("scene '" + scene_name + "': bake failed" + where + ": " + result.error);
    }
    std::string error;
    // Building the mesh proves the data usable and supplies the tile and polygon counts printed
    // below.
    const auto mesh = nav::NavMesh::Create(result.mesh, &error);
    if (!mesh) return Fail("scene '" + scene_name + "': the baked navmesh does not load: " + error);
    // A good mesh that was not stored still fails the command, whose purpose is to fill the cache.
    if (!result.stored)
        return Fail("scene '" + scene_name + "': the navmesh could not be stored in " + result.path.string());

    char timing[32];
    std::snprintf(timing, sizeof timing, "%.2f s", seconds);
    std::cout << scene_name << ": " << in.geometry_count << " NavGeometry boxes, " << mesh->tile_count() << " tiles, "
              << mesh->polygon_count() << " polygons\n"
              << (result.source == nav::CacheSource::Loaded ? "already cached: " : "baked into: ") << result.path.string()
              << " (" << timing << ")\n";
    return kExitOk;
}

}  // namespace st::app
