/*
 * Opens the save store on first request and hands the same instance to later callers, falling back
 * to memory when no data directory resolves.
 */
#include "engine/store/store_system.h"

#include "engine/core/log.h"
#include "engine/platform/current_settings.h"
#include "engine/platform/paths.h"

namespace st {

StoreSystem::StoreSystem(Engine&) {}

SaveStore& StoreSystem::store() {
    // The memory fallback is kept too: once store_ is set, the directory is not resolved again.
    if (store_) return *store_;
    const platform::ResolvedDir dir =
        platform::ResolveDataDir(platform::DataDirSourcesFromEnvironment(platform::DataDirFlag()));
    if (dir.ok()) {
        store_ = SaveStore::OpenInDirectory(dir.path);
    } else {
        Log::Error("save store: " + dir.error + "; saves are kept in memory only");
        store_ = SaveStore::OpenInMemory("save.sqlite3", "");
    }
    return *store_;
}

SaveStore& GameSaveStore() { return Engine::Current()->System<StoreSystem>().store(); }

}  // namespace st
