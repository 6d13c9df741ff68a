#pragma once
// Every key the game keeps in the save store, with its type and its value when missing. Keys
// are case-sensitive; integers are 32-bit signed. Nothing is saved automatically: the language
// when it is switched on the title screen, the progress when the player presses "Save".
#include <cstdint>
#include <string_view>

namespace st::game::save_keys {

// The shared language index (0 English, 1 Japanese), read by every scene when it starts.
inline constexpr std::string_view kLanguage = "iLanguage";
inline constexpr std::int32_t kLanguageDefault = 0;

// The player's progress: integers ...
inline constexpr std::string_view kLevel = "Level";
inline constexpr std::int32_t kLevelDefault = 1;
inline constexpr std::string_view kFelldownEnemy = "FelldownEnemy";
inline constexpr std::int32_t kFelldownEnemyDefault = 0;
inline constexpr std::string_view kExp = "Exp";
inline constexpr std::int32_t kExpDefault = 0;
inline constexpr std::string_view kHp = "HP";
inline constexpr std::int32_t kHpDefault = 100;
inline constexpr std::string_view kMoney = "Money";
inline constexpr std::int32_t kMoneyDefault = 0;
inline constexpr std::string_view kAttackPower = "AttackPower";
inline constexpr std::int32_t kAttackPowerDefault = 25;
inline constexpr std::string_view kDefensePower = "DefensePower";
inline constexpr std::int32_t kDefensePowerDefault = 0;
// ... and strings, empty when missing.
inline constexpr std::string_view kNameEN = "NameEN";
inline constexpr std::string_view kNameJP = "NameJP";

}  // namespace st::game::save_keys
