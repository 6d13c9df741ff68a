/*
 * Starts the pour animation on a click in reach and ends it when the pointer leaves, with
 * `pouring` letting each animation play once per change.
 */
#include "game/props/tap_s.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/props/pointer_click.h"

namespace st::game {

void tapS::OnPointerOver() {
    // Tested first, the flag skips the click check while pouring.
    if (pouring || !ClickedInReach(Player, gameObject(), kReach)) return;
    TapPour->Play("Pour");
    pouring = true;
    Log::Info("you are pouring");
}

void tapS::OnPointerExit() {
    if (!pouring) return;
    TapPour->Play("Pour1");
    pouring = false;
}

ST_REGISTER(tapS) {
    c.Field("TapPour", &tapS::TapPour);
    c.Field("Player", &tapS::Player);
    c.Field("pouring", &tapS::pouring);
}

}  // namespace st::game
