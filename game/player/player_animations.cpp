/*
 * Picks animation state names by move and weapon, or by player state alone; null tells the caller
 * to play nothing.
 */
#include "game/player/player_animations.h"

namespace st::game {

const char* MoveAnimation(MoveKind move, bool weaponInHand, WeaponType kind) {
    // Rows by move; columns: no weapon, Pistol, Rifle, RPG.
    static constexpr const char* kTable[3][4] = {
        {"Run", "Gun_Run", "Rifle_Run", "RPG_Run"},
        {"Walk", "Gun_walk", "Rifle_walk", "RPG_walk"},
        {nullptr, "Gun_Shot", "Rifle_Shoot", "RPG_Shoot"},
    };
    // The enum's order Run, Walk, Shoot is the row order, so both must change together.
    const int row = static_cast<int>(move);
    if (!weaponInHand) return kTable[row][0];
    const int column = ToInt(kind);
    // Column 0 is for the empty hand, so a weapon kind of 0 must not reach it. Walk with kind 2
    // gives "Rifle_walk".
    if (column < 1 || column > 3) return nullptr;
    return kTable[row][column];
}

const char* PlainStateAnimation(PlayerState state) {
    switch (state) {
        case PlayerState::Run: return "Run";
        case PlayerState::Walk: return "Walk";
        case PlayerState::Idle: return "Idle";
        default: return nullptr;
    }
}

}  // namespace st::game
