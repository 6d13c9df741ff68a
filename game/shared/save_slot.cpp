/*
 * Puts a null check in front of each use of the save store and passes keys and values through
 * unchanged. Key checks and loads fall back quietly without a store, while saves log the key they
 * could not write and return false. Callers reach the slot through the current engine.
 */
#include "game/shared/save_slot.h"

#include "engine/core/log.h"

namespace st::game {
namespace {
void ReportNoStore(std::string_view key) {
    Log::Error("save store not open: \"" + std::string(key) + "\" was not saved");
}
}  // namespace

SaveSlot* SaveSlot::Current() {
    Engine* engine = Engine::Current();
    // Null when no engine is current, so callers need a check.
    return engine ? &engine->System<SaveSlot>() : nullptr;
}

bool SaveSlot::HasKey(std::string_view key) const { return store_ && store_->HasKey(key); }

std::int32_t SaveSlot::LoadInt(std::string_view key, std::int32_t fallback) const {
    return store_ ? store_->LoadInt(key, fallback) : fallback;
}

std::string SaveSlot::LoadString(std::string_view key, std::string_view fallback) const {
    return store_ ? store_->LoadString(key, fallback) : std::string(fallback);
}

bool SaveSlot::SaveInt(std::string_view key, std::int32_t value) {
    if (!store_) {
        ReportNoStore(key);
        return false;
    }
    return store_->SaveInt(key, value);
}

bool SaveSlot::SaveString(std::string_view key, std::string_view value) {
    if (!store_) {
        ReportNoStore(key);
        return false;
    }
    return store_->SaveString(key, value);
}

}  // namespace st::game
