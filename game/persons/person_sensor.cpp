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

void PersonSensor::Update() {
    const float dt = Time::deltaTime();
    lastDamageTime += dt;
    lastAttackTime += dt;
}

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
    if (PlayerStriking() && lastDamageTime > damageTimeFrequency && !person->IsDead()) {
        lastDamageTime = 0;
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
    if (lastAttackTime <= attackTimeFrequency) return;
    lastAttackTime = 0;
    // The player takes the hit through its own Damage (hit points, hurt or dead, game over).
    if (playerMoveController) playerMoveController->Damage(person->attackPower);
}

}  // namespace st::game
