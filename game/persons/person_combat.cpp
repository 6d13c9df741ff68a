// The combat side of a person's per-frame step and the dispatch against the player. The chase
// and fight of the Attack and Attack_Pistol modes, the damage and the reports are not built yet:
// StepAttack and StepAttackPistol are where they go, and until then an attacking person keeps
// its place.
#include "engine/core/log.h"
#include "game/persons/person.h"

namespace st::game {

void Person::StartDispatch() {
    if (personType == PersonType::Teacher) personMode = PersonMode::Attack;
    else if (personType == PersonType::Police) personMode = PersonMode::Attack_Pistol;
    else return;
    target = PlayerObject();
}

// A dead person lies there dieTimePersistence seconds, then is hidden; nothing else of the step
// runs for it.
void Person::StepDeathCountdown(float dt) {
    lastDieTime += dt;
    if (lastDieTime > dieTimePersistence) gameObject().SetActive(false);
}

// Two seconds after a hit a hurt person guards.
void Person::StepHitRecovery(float dt) {
    lastAtackTime += dt;
    lastDamageTime += dt;
    if (personState != PersonState::Damage || lastDamageTime < damegeTimeFrequency) return;
    personState = PersonState::Guard;
    Play(personType == PersonType::Animal ? "Idle" : "Guard");
}

void Person::StepAttack() {}

void Person::StepAttackPistol() {}

}  // namespace st::game
