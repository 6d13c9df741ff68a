#pragma once
// PlayerSensor: the player's vehicle sensor, a trigger volume on a child of the player. A
// vehicle's volume (tagged "Vehicle") it touches becomes the player's targetVehicle, which X
// gets on.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace st::game {

class PlayerMoveController;

class PlayerSensor : public Behaviour {
    ST_COMPONENT(PlayerSensor)
public:
    Ref<PlayerMoveController> playerMoveController;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Touch(Collider& other, const char* line);
};

}  // namespace st::game
