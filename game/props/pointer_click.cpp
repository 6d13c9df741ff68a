/*
 * Answers the two halves of the click test; an unset player counts as out of reach, as does one
 * exactly at the limit.
 */
#include "game/props/pointer_click.h"

#include "engine/input/input_system.h"

namespace st::game {

bool PlayerWithin(const Ref<GameObject>& player, const GameObject& prop, float reach) {
    const GameObject* p = player.Get();
    if (!p) return false;
    return glm::distance(p->transform().position(), prop.transform().position()) < reach;
}

bool PrimaryButtonWentDown() { return GameInput().GetMouseButtonDown(0); }

}  // namespace st::game
