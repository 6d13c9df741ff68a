#pragma once
// The save store of the running program, opened on first use in the data directory
// (--data-dir, SCHOOLTOWN_DATA_DIR, $XDG_DATA_HOME/schooltown, ~/.local/share/schooltown).
#include <memory>

#include "engine/core/engine.h"
#include "engine/store/save_store.h"

namespace st {

class StoreSystem : public EngineSystem {
public:
    explicit StoreSystem(Engine& engine);
    SaveStore& store();

private:
    std::unique_ptr<SaveStore> store_;
};

// The current engine's save store, for game code.
SaveStore& GameSaveStore();

}  // namespace st
