/*
 * Reacts to the player walking into or out of a trigger volume. Start finds the player's
 * controller and the director through named objects, and the handlers rely on both. Entering
 * either changes clothes on the spot or reports the point to the controller and shows its message;
 * leaving passes the comment box to another point still occupied, or closes it. Seating the player
 * is a separate step, run through execute.
 */
#include "game/player/action_event_object.h"

#include "engine/core/engine.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "game/player/player_move_controller.h"

namespace st::game {
namespace {

// Stops start-up with an error naming the absent object, so Start never searches below a null one.
GameObject& Required(GameObject* object, const char* name) {
    if (!object) ThrowMissing(name, "GameObject");
    return *object;
}

}  // namespace

void ActionEventObject::Start() {
    playerGroup = &Required(FindObject("PlayerGroup"), "PlayerGroup");
    playerMoveController = playerGroup->GetComponentInChildren<PlayerMoveController>();
    root = &Required(FindObject("Root"), "Root");
    gameManager = root->GetComponentInChildren<DirectorLink>();
}

DirectorLink& ActionEventObject::director() {
    // A link given through UseDirectorLink wins over the one Start found.
    if (director_) return *director_;
    return *gameManager;
}

void ActionEventObject::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    PlayerMoveController& player = *playerMoveController;
    if (iActionId == ACTION_CLOTH_CHANGE) {
        player.SwitchCharacterCloth(iClothId);
        // Returning here keeps a changing place from being entered as an action point or opening a
        // comment.
        return;
    }
    Log::Info("プレーヤーと接触");
    player.ActionPointEntered(*this);
    director().DisplayComment(message);
}

void ActionEventObject::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player")) return;
    PlayerMoveController& player = *playerMoveController;
    // Read before ActionPointLeft, which may change the player's current point.
    const bool wasCurrent = player.currentActionObject.Get() == this;
    // Another point the player still stands in takes over, with its own comment.
    ActionEventObject* still = player.ActionPointLeft(*this);
    // Leaving a point that was not current must not disturb the comment of the one that is.
    if (!wasCurrent) return;
    Log::Info("プレーヤーと離れた");
    if (still) director().DisplayComment(still->message);
    else director().CloseComment();
}

void ActionEventObject::execute() {
    if (iActionId != ACTION_SIT) return;
    PlayerMoveController& player = *playerMoveController;
    player.Sit();
    // The point's own position replaces whatever targetPosition held, while targetRotation is used
    // as stored.
    targetPosition = transform().position();
    player.Sit_Chair(0, targetPosition, targetRotation);
}

ST_REGISTER(ActionEventObject) {
    c.Field("title", &ActionEventObject::title);
    c.Field("message", &ActionEventObject::message);
    c.Field("iCost", &ActionEventObject::iCost);
    c.Field("iActionId", &ActionEventObject::iActionId);
    c.Field("iItemNo", &ActionEventObject::iItemNo);
    c.Field("iShopId", &ActionEventObject::iShopId);
    c.Field("iClothId", &ActionEventObject::iClothId);
    c.Field("iVehicleId", &ActionEventObject::iVehicleId);
    c.Field("targetPosition", &ActionEventObject::targetPosition);
    c.Field("targetRotation", &ActionEventObject::targetRotation);
    c.Field("targetPosition2", &ActionEventObject::targetPosition2);
    c.Field("targetRotation2", &ActionEventObject::targetRotation2);
    c.Field("playerMoveController", &ActionEventObject::playerMoveController);
    c.Field("playerGroup", &ActionEventObject::playerGroup);
    c.Field("gameManager", &ActionEventObject::gameManager);
    c.Field("root", &ActionEventObject::root);
    c.Op("execute", &ActionEventObject::execute);
}
ST_REGISTER(ActionObject) {}

}  // namespace st::game
