#pragma once
// The player's progress as the save store keeps it: the nine values SaveGame writes and
// LoadGame reads, each with its value when missing.
#include <cstdint>
#include <string>

#include "game/shared/save_keys.h"

namespace st {
class SaveStore;
}

namespace st::game {

struct SavedProgress {
    std::int32_t level = save_keys::kLevelDefault;
    std::int32_t felldownEnemy = save_keys::kFelldownEnemyDefault;
    std::int32_t exp = save_keys::kExpDefault;
    std::int32_t hp = save_keys::kHpDefault;
    std::int32_t money = save_keys::kMoneyDefault;
    std::int32_t attackPower = save_keys::kAttackPowerDefault;
    std::int32_t defensePower = save_keys::kDefensePowerDefault;
    std::string nameEN;
    std::string nameJP;
    bool operator==(const SavedProgress&) const = default;
};

// Whether any of the nine keys is in the store (a game was saved on this installation).
bool HasSavedProgress(const SaveStore& store);
// Reads all nine values (a missing key gives its value when missing).
SavedProgress ReadProgress(const SaveStore& store);
// Writes all nine in one transaction: after a crash or a failed write the store holds either
// the previous nine or these nine, never a mix. False (after an error line) when not saved.
bool WriteProgress(SaveStore& store, const SavedProgress& progress);

}  // namespace st::game
