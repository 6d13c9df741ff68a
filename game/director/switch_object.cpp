/*
 * Passes the player's entry into a trigger volume on to the director, which is found once in Start
 * under the object named "Root". The place selects the director method and the flag is handed
 * through unchanged, so showing and hiding take the same path.
 */
#include "game/director/switch_object.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "game/director/game_manager.h"
#include "game/player/player_move_controller.h"

namespace st::game {

void SwitchObject::Start() {
    player = FindWithTag("Player");
    playerMoveController = player ? player->GetComponentInChildren<PlayerMoveController>() : nullptr;
    root = FindObject("Root");
    gameManager = root ? root->GetComponentInChildren<GameManager>() : nullptr;
}

void SwitchObject::OnTriggerEnter(Collider& other) {
    // This test comes before the check for the director, so other objects passing through never
    // cause a report about a missing one.
    if (!other.gameObject().CompareTag("Player")) return;
    if (!missing_.Present(gameManager, *this, "gameManager", "the doorway switches nothing")) return;
    switch (switchPlace) {
        case SwitchPlace::SchoolInner: gameManager->SwitchSchoolInner(flag); break;
        case SwitchPlace::Cafe: gameManager->SwitchCafeInner(flag); break;
        case SwitchPlace::Bar: gameManager->SwitchBarInner(flag); break;
        // A volume set to Pool, or to a value outside the enum, calls nothing on the director.
        case SwitchPlace::Pool:
        default: break;
    }
}

ST_REGISTER(SwitchObject) {
    c.Field("player", &SwitchObject::player);
    c.Field("playerMoveController", &SwitchObject::playerMoveController);
    c.Field("flag", &SwitchObject::flag);
    c.Field("root", &SwitchObject::root);
    c.Field("gameManager", &SwitchObject::gameManager);
    c.Field("switchPlace", &SwitchObject::switchPlace);
}

}  // namespace st::game
