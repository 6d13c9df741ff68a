/*
 * Moves the player's progress between a SavedProgress and the save store, one key per value.
 * ReadProgress fills gaps with defaults, so its result alone cannot tell a fresh store from a
 * saved game; HasSavedProgress answers that. A value added to the struct needs a line in all three
 * functions.
 */
#include "game/director/saved_progress.h"

#include "engine/core/log.h"
#include "engine/store/save_store.h"

namespace st::game {

namespace k = save_keys;

// One key is enough: a store holding only the level counts as saved, and ReadProgress gives
// defaults for the other numbers.
bool HasSavedProgress(const SaveStore& store) {
    for (std::string_view key : {k::kLevel, k::kFelldownEnemy, k::kExp, k::kHp, k::kMoney, k::kAttackPower,
                                 k::kDefensePower, k::kNameEN, k::kNameJP})
        if (store.HasKey(key)) return true;
    return false;
}

SavedProgress ReadProgress(const SaveStore& store) {
    SavedProgress p;
    p.level = store.LoadInt(k::kLevel, k::kLevelDefault);
    p.felldownEnemy = store.LoadInt(k::kFelldownEnemy, k::kFelldownEnemyDefault);
    p.exp = store.LoadInt(k::kExp, k::kExpDefault);
    p.hp = store.LoadInt(k::kHp, k::kHpDefault);
    p.money = store.LoadInt(k::kMoney, k::kMoneyDefault);
    p.nameEN = store.LoadString(k::kNameEN);
    p.nameJP = store.LoadString(k::kNameJP);
    p.attackPower = store.LoadInt(k::kAttackPower, k::kAttackPowerDefault);
    p.defensePower = store.LoadInt(k::kDefensePower, k::kDefensePowerDefault);
    return p;
}

bool WriteProgress(SaveStore& store, const SavedProgress& p) {
    // The transaction is opened before the first save, and an inactive one returns at once, so no
    // value is written outside it. Only a successful Commit reports true.
    SaveStore::Transaction tx = store.Begin();
    if (!tx.active()) {
        Log::Error("SaveGame: the save store is busy; the progress was not saved and the previous save is kept");
        return false;
    }
    store.SaveInt(k::kLevel, p.level);
    store.SaveInt(k::kFelldownEnemy, p.felldownEnemy);
    store.SaveInt(k::kExp, p.exp);
    store.SaveInt(k::kHp, p.hp);
    store.SaveInt(k::kMoney, p.money);
    store.SaveInt(k::kAttackPower, p.attackPower);
    store.SaveInt(k::kDefensePower, p.defensePower);
    store.SaveString(k::kNameEN, p.nameEN);
    store.SaveString(k::kNameJP, p.nameJP);
    if (tx.Commit()) return true;
    Log::Error("SaveGame: the progress could not be written; the previous save is kept");
    return false;
}

}  // namespace st::game
