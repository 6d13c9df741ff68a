#pragma once
// The language index shared by every screen and saved under "iLanguage". Texts that exist in
// two languages pick the Japanese one for 1 and the English one for 0; any other index picks
// neither (the caller shows nothing or leaves its label as it was).
#include <cstdint>

namespace st::game {

inline constexpr std::int32_t kLanguageEnglish = 0;
inline constexpr std::int32_t kLanguageJapanese = 1;

constexpr bool IsKnownLanguage(std::int32_t language) {
    return language == kLanguageEnglish || language == kLanguageJapanese;
}

}  // namespace st::game
