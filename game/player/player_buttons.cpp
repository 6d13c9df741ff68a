// The player's buttons: A kicks, B takes or puts away a weapon, X gets on or off a vehicle,
// uses the action point and opens the person's information, Y is a placeholder. Also the
// seats the action points use and the jump to the player's own places.
#include <string>

#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/physics/physics_body.h"
#include "game/frontend/toast_util.h"
#include "game/player/action_event_object.h"
#include "game/player/player_move_controller.h"
#include "game/player/riding.h"

namespace st::game {

void PlayerMoveController::PushButtonA() {
    // A dead player kicks nobody (the game-over panel is up).
    if (playerState == PlayerState::Die) return;
    if (lastAttackTime > attackTimeFrequency && !doesWeaponHave) {
        lastAttackTime = 0;
        SetStateAndPlay(PlayerState::Kick, "Kick");
    }
}

void PlayerMoveController::PushButtonB() {
    if (doesWeaponHave) {
        PutAwayWeapon();
    } else if (const Weapon* pickup = targetWeapon.Get()) {
        TakeWeapon(*pickup);
    }
}

void PlayerMoveController::PutAwayWeapon() {
    doesWeaponHave = false;
    GameObject& holder = rightWeapon->gameObject();
    holder.SetParent(root.Get(), false);
    holder.transform().SetLocalPosition(Vec3(0, 0, 0));
    holder.SetActive(false);
}

void PlayerMoveController::TakeWeapon(const Weapon& pickup) {
    const int number = pickup.iWeaponNo;
    // A pickup naming no model of the holder leaves the player unarmed: taking it would hold a
    // weapon that is not shown.
    if (!weaponList.InRange(number) || !weaponList[number]) {
        Log::Error("WeaponNo:" + std::to_string(number) + " の武器モデルがない (" + pickup.gameObject().Path() + ")");
        return;
    }
    GameObject& holder = rightWeapon->gameObject();
    GameObject& hand = rightHand->gameObject();
    doesWeaponHave = true;
    iWeaponNo = number;
    Log::Info("WeaponNo:" + std::to_string(iWeaponNo) + "の武器を取得");
    SwitchWeapon(iWeaponNo);
    holder.SetActive(true);
    holder.SetParent(&hand, false);
    holder.transform().SetLocalPosition(Vec3(0, 0, 0));
    holder.transform().SetLocalEulerAngles(Vec3(0, 180, 0));
    iSelectedWeapon = number;
}

void PlayerMoveController::SwitchWeapon(int n) {
    Weapon& chosen = *weaponList[n];  // an index outside the list ends the call here
    iSelectedWeapon = n;
    currentWeapon = &chosen;
    for (int i = 0; i < weaponList.Count(); ++i) weaponList[i]->gameObject().SetActive(i == n);
}

void PlayerMoveController::PushButtonX() {
    if (playerState == PlayerState::Die) return;
    // Each step runs whatever the one before did.
    if (isVehicleRide) {
        GetOffVehicle();
    } else if (VehicleLink* vehicle = targetVehicle.Get()) {
        GetOnVehicle(*vehicle);
    }
    UseActionPoint();
    if (PresentTarget()) ShowPersonInfo();
}

VehicleLink* PlayerMoveController::RiddenVehicle() const {
    if (VehicleLink* ridden = riddenVehicle_.Get()) return ridden;
    return targetVehicle.Get();
}

void PlayerMoveController::GetOffVehicle() {
    // The ridden vehicle, even when the sensor has lost contact with it meanwhile.
    VehicleLink* vehicle = RiddenVehicle();
    isVehicleRide = false;
    riddenVehicle_ = nullptr;
    if (vehicle) vehicle->Object().SetParent(vehicles.Get(), true);
    GameObject& self = gameObject();
    self.SetParent(playerGroup.Get(), true);
    if (PhysicsBody* body = _characterBody.Get()) body->isKinematic = false;
    self.transform().Translate(Vec3(1, 0, 0));
    SetStateAndPlay(PlayerState::Idle, "Idle");
    mainCamera->SetActive(true);
    mainCameraCar->SetActive(false);
    mainCameraBike->SetActive(false);
    speedMovements = iSpeedWalk;
    self.transform().Translate(Vec3(0.5f, 0, 0));
}

void PlayerMoveController::GetOnVehicle(VehicleLink& vehicle) {
    const std::optional<RideRule> rule = RideFor(vehicle.Kind());
    if (!rule) return;
    // A vehicle without seats ends the call before anything changes.
    const std::optional<VehicleSeat> seat = vehicle.FirstSeat();
    if (!seat) ThrowIndex("seatList", 0, 0);
    GameObject& self = gameObject();
    GameObject& ride = vehicle.Object();
    isVehicleRide = true;
    riddenVehicle_ = &vehicle;
    self.transform().SetPositionAndRotation(ride.transform().position() + seat->offset, ride.transform().rotation());
    if (rule->passenger) {
        self.SetParent(&ride, true);
        // A passenger sits still on the seat and rides along; gravity would pull it off.
        if (PhysicsBody* body = _characterBody.Get()) body->isKinematic = true;
    } else {
        ride.SetParent(character.Get(), true);
    }
    SetStateAndPlay(PlayerState::Sit, "Sit");
    switch (rule->speed) {
        case RideSpeed::Walk: speedMovements = iSpeedWalk; break;
        case RideSpeed::Bike: speedMovements = iSpeedBike; break;
        case RideSpeed::Car: speedMovements = iSpeedCar; break;
    }
    mainCamera->SetActive(rule->camera == RideCamera::Main);
    mainCameraBike->SetActive(rule->camera == RideCamera::Bike);
    mainCameraCar->SetActive(rule->camera == RideCamera::Car);
}

void PlayerMoveController::UseActionPoint() {
    ActionEventObject* point = currentActionObject.Get();
    if (!point) return;
    const Vec3 p = point->transform().position();
    const float yaw = point->transform().eulerAngles().y;
    switch (point->iActionId) {
        case ActionEventObject::ACTION_TOILET_STAND_PISS: SetStateAndPlay(PlayerState::Idle, "Idle"); break;
        case ActionEventObject::ACTION_TOILET_PISS: SetStateAndPlay(PlayerState::Sit, "Sit"); break;
        default: return;
    }
    _node->transform().SetPositionAndRotation(p, QuatFromEuler(Vec3(0, yaw, 0)));
    iToilet = 0;
}

void PlayerMoveController::PushButtonY() {
    Log::Info("Yボタンが未だに対応していない");
    ToastUtil::Toast(*this, "アイテムを持っていない");
}

void PlayerMoveController::Sit() { SetStateAndPlay(PlayerState::Sit, "Sit"); }

void PlayerMoveController::Sit_Chair(int /*iShopId*/, Vec3 targetPosition, Vec3 targetRotation) {
    _node->transform().SetPositionAndRotation(targetPosition, QuatFromEuler(targetRotation));
}

void PlayerMoveController::GoPlace(int iPlaceNo) {
    if (!places.InRange(iPlaceNo)) return;
    _node->transform().SetPosition(places[iPlaceNo]);
}

}  // namespace st::game
