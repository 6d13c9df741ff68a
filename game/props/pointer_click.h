#pragma once
// The one condition every pointer-operated prop shares: called while the pointer is over the
// prop's collider, it holds when the player object is set, stands closer than `reach` to the
// prop, and the primary button went down in this very frame (holding it does nothing more).
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace st::game {

bool PlayerWithin(const Ref<GameObject>& player, const GameObject& prop, float reach);
bool PrimaryButtonWentDown();
inline bool ClickedInReach(const Ref<GameObject>& player, const GameObject& prop, float reach) {
    return PlayerWithin(player, prop, reach) && PrimaryButtonWentDown();
}

}  // namespace st::game
