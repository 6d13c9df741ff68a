#pragma once
// The language index saved under "iLanguage", read the way every screen reads it: the stored
// integer when the key exists, otherwise 0 (English).
#include <cstdint>

#include "engine/store/save_store.h"

namespace st::game {

inline constexpr const char* kSavedLanguageKey = "iLanguage";

inline std::int32_t LoadSavedLanguage(const SaveStore& store) {
    return store.HasKey(kSavedLanguageKey) ? store.LoadInt(kSavedLanguageKey, 0) : 0;
}

}  // namespace st::game
