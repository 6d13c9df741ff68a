// The player's hit points and money: damage from the persons, death, the director's revival
// and money reward.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "game/player/player_move_controller.h"

namespace st::game {
namespace {

// a + b held within the range of int (figures set from outside may be extreme).
int SaturatingAdd(int a, long long b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void PlayerMoveController::Damage(int iDamage) {
    // A hit cannot heal, and a dead player takes no more hits: the game over is asked for once.
    if (iDamage < 0) {
        Log::Error("Player Damage: 負のダメージは受け付けない:" + std::to_string(iDamage));
        return;
    }
    if (playerState == PlayerState::Die) return;
    Log::Info("Player Damage: Before HP:" + std::to_string(iHp));
    iHp = SaturatingAdd(iHp, -static_cast<long long>(iDamage));
    Log::Info("Player Damage: After  HP:" + std::to_string(iHp));
    if (iHp <= 0) {
        iHp = 0;
        SetStateAndPlay(PlayerState::Die, "Down");
        director().ShowGameOver();
    } else {
        SetStateAndPlay(PlayerState::Damage, "Damage");
    }
}

void PlayerMoveController::Die() {
    iHp = 0;
    SetStateAndPlay(PlayerState::Die, "Die");
}

void PlayerMoveController::Relieve() {
    iHp = MAX_HP;
    SetStateAndPlay(PlayerState::Idle, "Idle");
}

void PlayerMoveController::GetMoney(int getMoney) { iMoney = SaturatingAdd(iMoney, getMoney); }

}  // namespace st::game
