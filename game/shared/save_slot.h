#pragma once
// The save store of this run as the behaviours reach it. The program opens the store once (in
// its data directory) and hands it to the engine's SaveSlot; every screen then loads and saves
// through SaveSlot::Current(). Without a store, loads give their defaults and saves report
// failure with an error line, so nothing claims to be saved that is not.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/store/save_store.h"

namespace st::game {

class SaveSlot : public EngineSystem {
public:
    explicit SaveSlot(Engine&) {}

    void Attach(std::unique_ptr<SaveStore> store) { store_ = std::move(store); }
    SaveStore* store() const { return store_.get(); }

    // The slot of the current engine, created on first use.
    static SaveSlot* Current();

    bool HasKey(std::string_view key) const;
    std::int32_t LoadInt(std::string_view key, std::int32_t fallback = 0) const;
    std::string LoadString(std::string_view key, std::string_view fallback = {}) const;
    bool SaveInt(std::string_view key, std::int32_t value);
    bool SaveString(std::string_view key, std::string_view value);

private:
    std::unique_ptr<SaveStore> store_;
};

}  // namespace st::game
