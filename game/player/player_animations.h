#pragma once
// Which animation state a move plays with the weapon in the hand. The names are the animation
// controller's states, spelled exactly ("Gun_walk" has a small w, "Gun_Run" a capital R).
#include <cstdint>

#include "game/shared/player_enums.h"

namespace st::game {

enum class MoveKind : std::uint8_t { Run, Walk, Shoot };

// The state to play, or nullptr when the move does nothing: shooting with no weapon in the
// hand, and any move with a weapon of a kind outside Pistol..RPG.
const char* MoveAnimation(MoveKind move, bool weaponInHand, WeaponType kind);

// The plain animation of a state after a character switch: "Run", "Walk", "Idle", else null.
const char* PlainStateAnimation(PlayerState state);

}  // namespace st::game
