// The save store's file handling: whatever bytes stand in the save file, opening reads or sets
// them aside, and reads and writes answer without a crash.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "tests/fuzz/fuzz_entry.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Dir() {
    static const fs::path dir = [] {
        st::Log::SetStderr(false);
        // Memory-backed when there is one: the store syncs every write.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("st-fuzz-store-" + std::to_string(::getpid()));
    }();
    return dir;
}

}  // namespace

ST_FUZZ_TARGET(save_store) {
    std::error_code ec;
    fs::remove_all(Dir(), ec);
    fs::create_directories(Dir());
    const fs::path file = Dir() / st::SaveStore::kFileName;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        auto store = st::SaveStore::Open(file);
        store->HasKey("Level");
        store->LoadInt("Level", 1);
        store->LoadString("Language", "en");
        store->Kind("Money");
        store->SaveInt("Level", 2);
        auto tx = store->Begin();
        store->SaveString("Language", "jp");
        tx.Commit();
    }
    fs::remove_all(Dir(), ec);
    return 0;
}
