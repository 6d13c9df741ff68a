// Saved progress: the player's nine figures go to the save store together when the player
// presses "Save", and come back when the game scene starts.
#include "engine/core/log.h"
#include "engine/store/store_system.h"
#include "game/director/game_manager.h"
#include "game/director/saved_progress.h"
#include "game/player/player_move_controller.h"

namespace st::game {

void GameManager::SaveGame() {
    PlayerMoveController& p = *playerMoveController;
    SavedProgress progress;
    progress.level = p.iLevel;
    progress.felldownEnemy = p.iFelldownEnemyCount;
    progress.exp = p.iExp;
    progress.hp = p.iHp;
    progress.money = p.iMoney;
    progress.attackPower = p.iAttackPower;
    progress.defensePower = p.iDefensePower;
    progress.nameEN = p.strNameEN;
    progress.nameJP = p.strNameJP;
    WriteProgress(GameSaveStore(), progress);
}

void GameManager::LoadGame() {
    const SavedProgress progress = ReadProgress(GameSaveStore());
    PlayerMoveController& p = *playerMoveController;
    p.iLevel = progress.level;
    p.iFelldownEnemyCount = progress.felldownEnemy;
    p.iExp = progress.exp;
    // A save taken while the player lay dead would bring back a player with no hit points:
    // it comes back with the hit points of a fresh game instead.
    p.iHp = progress.hp > 0 ? progress.hp : save_keys::kHpDefault;
    p.iMoney = progress.money;
    p.iAttackPower = progress.attackPower;
    p.iDefensePower = progress.defensePower;
    p.strNameEN = progress.nameEN;
    p.strNameJP = progress.nameJP;
}

// The game scene's language switch belongs to the player controller.
void GameManager::SaveLanguage() {}
void GameManager::ChangeLanguage() {}

}  // namespace st::game
