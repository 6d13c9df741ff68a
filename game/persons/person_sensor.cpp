#include "game/persons/person_sensor.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/persons/person.h"

namespace st::game {

void PersonSensor::Start() {
    person = gameObject().GetComponentInParent<Person>();
    player = FindWithTag("Player");
    playerMoveController = player ? player->GetComponentInChildren<PlayerLink>() : nullptr;
}

// The counters stand still while the sensor is off: their stamps move on by the time it was off.
void PersonSensor::OnEnable() {
    if (disabledAt < 0) return;
    const double off = Time::time() - disabledAt;
    lastDamageStamp += off;
    lastAttackStamp += off;
    disabledAt = -1;
}

void PersonSensor::OnDisable() { disabledAt = Time::time(); }

float PersonSensor::Since(double stamp) const { return float(Time::time() - stamp); }

bool PersonSensor::PlayerStriking() const {
    if (!playerMoveController) return false;
    switch (playerMoveController->State()) {
        case PlayerState::Kick:
        case PlayerState::Punch:
        case PlayerState::Attack: return true;
        default: return false;
    }
}

void PersonSensor::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("Player") && !other.CompareTag("PlayerSensor")) return;
    if (!person) return;
    if (PlayerStriking() && Since(lastDamageStamp) > damageTimeFrequency && !person->IsDead()) {
        lastDamageStamp = Time::time();
        person->Damage(kPlayerHit);
        person->StartAttack();
        if (person->personType != PersonType::Animal) person->RepoatTeacher();
    }
    switch (person->personState) {
        case PersonState::Attack:
        case PersonState::Kick:
        case PersonState::Punch: break;
        default: return;
    }
    if (Since(lastAttackStamp) <= attackTimeFrequency) return;
    lastAttackStamp = Time::time();
    // The player takes the hit through its own Damage (hit points, hurt or dead, game over).
    if (playerMoveController) playerMoveController->Damage(person->attackPower);
}

}  // namespace st::game
