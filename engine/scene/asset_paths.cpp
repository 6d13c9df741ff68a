/*
 * Finds the assets directory on first use, keeps it in g_root under g_mutex, and builds the scene
 * and prefab paths from it.
 */
#include "engine/scene/asset_paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace st {
namespace {

std::mutex g_mutex;
std::string g_root;

std::string FindRoot() {
    if (const char* env = std::getenv("SCHOOLTOWN_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/town/bin/game this tries /opt/town/bin, /opt/town and /opt, but not the
        // filesystem root itself.
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "assets" / "scenes", ec)) return (dir / "assets").string();
        }
    }
#ifdef ST_DEFAULT_ASSET_DIR
    return ST_DEFAULT_ASSET_DIR;
#else
    return "assets";
#endif
}

}  // namespace

std::string AssetRoot() {
    std::lock_guard lock(g_mutex);
    // Empty means not searched yet, so setting an empty root makes the next call search again.
    if (g_root.empty()) g_root = FindRoot();
    return g_root;
}

void SetAssetRoot(std::string root) {
    std::lock_guard lock(g_mutex);
    g_root = std::move(root);
}

std::string ScenePath(const std::string& scene_name) { return AssetRoot() + "/scenes/" + scene_name + ".json"; }
std::string PrefabDir() { return AssetRoot() + "/prefabs"; }

}  // namespace st
