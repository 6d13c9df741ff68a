/*
 * Keeps the player's targetVehicle in step with the vehicle volumes this trigger overlaps. Enter
 * and stay both assign the vehicle touched, so of two overlapping ones the last reported wins.
 */
#include "game/player/player_sensor.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "game/shared/vehicle_link.h"
#include "game/player/player_move_controller.h"

namespace st::game {

void PlayerSensor::Start() { playerMoveController = gameObject().GetComponentInParent<PlayerMoveController>(); }

void PlayerSensor::Touch(Collider& other, const char* line) {
    if (!other.CompareTag("Vehicle")) return;
    Log::Info(line);
    VehicleLink* vehicle = other.gameObject().GetComponent<VehicleLink>();
    // This is null when the tagged object has no VehicleLink, which drops an earlier target.
    // IsAbleRide affects only the log, not the choice of target.
    playerMoveController->targetVehicle = vehicle;
    if (vehicle && vehicle->IsAbleRide()) Log::Info("車に乗れる");
}

void PlayerSensor::OnTriggerEnter(Collider& other) { Touch(other, "プレーヤーセンサーが車と接触 開始"); }

void PlayerSensor::OnTriggerStay(Collider& other) { Touch(other, "プレーヤーセンサーが車と接触 中"); }

void PlayerSensor::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Vehicle")) return;
    Log::Info("プレーヤーセンサーが車と接触 終了");
    // Leaving one of two vehicles' volumes keeps the other one the target.
    PlayerMoveController& player = *playerMoveController;
    const VehicleLink* left = other.gameObject().GetComponent<VehicleLink>();
    // Without a VehicleLink there is nothing to compare, so the target is cleared whatever it is.
    if (!left || player.targetVehicle.Get() == left) player.targetVehicle = nullptr;
}

ST_REGISTER(PlayerSensor) { c.Field("playerMoveController", &PlayerSensor::playerMoveController); }

}  // namespace st::game
