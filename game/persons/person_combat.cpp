// The combat side of a person: the hits it takes, its death, its recovery, the chase and fight
// of the Attack and Attack_Pistol modes, and the reports that send teachers and police after
// the player.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "game/persons/person.h"
#include "game/shared/log_text.h"

namespace st::game {
namespace {

float SqrLength(const Vec3& d) { return d.x * d.x + d.y * d.y + d.z * d.z; }

bool FourLegged(PersonType type) { return type == PersonType::Animal || type == PersonType::Cat; }

}  // namespace

// ---- hits and death --------------------------------------------------------------------------

// A negative amount would heal past the maximum and a dead person hit again would fall a second
// time (restarting its countdown, and its bubble and dispatch): both are refused with a line.
void Person::Damage(int iDamage) {
    if (iDamage < 0) {
        Log::Error(gameObject().Path() + " Person.Damage: negative amount " + std::to_string(iDamage) +
                   " ignored");
        return;
    }
    if (IsDead()) {
        Log::Info(gameObject().Path() + " Person.Damage: already dead; the hit is ignored");
        return;
    }
    CopyLanguage();
    lastDamageTime = 0;
    Log::Info("Damage: Before HP:" + std::to_string(iHP));
    iHP = int(std::max<std::int64_t>(std::int64_t(iHP) - iDamage, INT32_MIN));
    Log::Info("Damage: After  HP:" + std::to_string(iHP));
    if (iHP <= 0) {
        iHP = 0;
        personState = PersonState::Die;
        Say("ここで死ぬのか", "Will i die here");
        DisplayHP();
        Play(personType == PersonType::Animal ? "Die" : "Down");
        lastDieTime = 0;
    } else {
        personState = PersonState::Damage;
        Say("痛い", "It hurts");
        DisplayHP();
        Play("Damage");
        lastDamageTime = 0;
    }
    DispatchVicinity(transform().position());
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

// ---- turning on the player -------------------------------------------------------------------

void Person::StartAttack() {
    personMode = PersonMode::Attack;
    if (agent && PlayerPresent()) agent->SetDestination(PlayerPosition());
}

void Person::StartAttack_Pistol() {
    personMode = PersonMode::Attack_Pistol;
    if (agent && PlayerPresent()) agent->SetDestination(PlayerPosition());
}

// Kept for callers that name it; a hit and the turn on the player go through the sensor.
void Person::DamageAndStartAttack() {}

void Person::StartDispatch() {
    if (personType == PersonType::Teacher) personMode = PersonMode::Attack;
    else if (personType == PersonType::Police) personMode = PersonMode::Attack_Pistol;
    else return;
    target = PlayerObject();
}

// ---- reports ---------------------------------------------------------------------------------

void Person::RepoatTeacher() {
    if (personType == PersonType::Teacher) return;
    Invoke("ReportTeacherDo", kReportTeacherDelaySeconds);
}

void Person::ReportTeacherDo() {
    if (IsDead() || isTeacherReport) return;
    ReportToDirector(false);
    isTeacherReport = true;
}

void Person::RepoatPolice() { Invoke("ReportPoliceDo", kReportPoliceDelaySeconds); }

void Person::ReportPoliceDo() {
    if (IsDead() || isPoliceReport) return;
    ReportToDirector(true);
    isPoliceReport = true;
}

// ---- the fight modes -------------------------------------------------------------------------

// The person turns about the vertical only: a player on a step above does not tip it over.
void Person::FacePlayer(const Vec3& d) {
    if (d.x == 0 && d.z == 0) return;
    const Vec3 here = transform().position();
    transform().LookAt(Vec3(here.x + d.x, here.y, here.z + d.z));
}

void Person::ChaseWith(PersonState moving_state, const char* animation) {
    if (personState == moving_state) return;
    Log::Info("敵キャラ 移動");
    personState = moving_state;
    Play(animation);
}

// Melee: strike every attackTimeFrequency seconds within reach, guard in between, follow when
// out of reach; for damegeTimeFrequency seconds after a hit taken it does none of these.
void Person::StepAttack() {
    if (!PlayerPresent()) return;
    const Vec3 player = PlayerPosition();
    const Vec3 d = player - transform().position();
    const float s = SqrLength(d);
    if (s < sqrAttackRange) {
        if (agent) agent->Stop();
        FacePlayer(d);
        if (lastAtackTime >= attackTimeFrequency && Recovered()) {
            Log::Info("敵キャラ 攻撃");
            Log::Info("攻撃時のプレーヤーとの距離:" + LogNumber(s));
            personState = PersonState::Attack;
            Play(FourLegged(personType) ? "Attack" : "Kick");
            lastAtackTime = 0;
        } else if (lastAtackTime > attackTimePersistence && Recovered() && personState != PersonState::Guard) {
            const bool animal = personType == PersonType::Animal;
            Log::Info(animal ? "敵キャラ 動物 防御" : "敵キャラ 人間 防御");
            personState = PersonState::Guard;
            Play(animal ? "Idle" : "Guard");
        }
        return;
    }
    if (!Recovered()) return;
    if (agent) {
        agent->Resume();
        agent->SetDestination(player);
    }
    switch (personType) {
        case PersonType::Student:
        case PersonType::Animal:
        case PersonType::Cat: ChaseWith(PersonState::Walk, "Walk"); break;
        case PersonType::Teacher:
        case PersonType::Police: ChaseWith(PersonState::Run, "Run"); break;
        case PersonType::Staff: break;  // follows with the agent only
    }
}

// Pistol: within 10 units a police officer aims and shoots (a pose: nobody is hurt); further off
// it walks toward the player.
void Person::StepAttackPistol() {
    if (!PlayerPresent()) return;
    const Vec3 player = PlayerPosition();
    const Vec3 d = player - transform().position();
    const bool police = personType == PersonType::Police;
    if (SqrLength(d) < kPistolSqrRange) {
        if (agent) agent->Stop();
        FacePlayer(d);
        if (lastAtackTime >= attackTimeFrequency && Recovered()) {
            if (police) {
                Log::Info("敵キャラ　ピストル攻撃");
                Play("Shoot");
            }
            lastAtackTime = 0;
        } else if (lastAtackTime > attackTimePersistence && Recovered() && personState != PersonState::Idle_Aim &&
                   police) {
            personState = PersonState::Idle_Aim;
            Play("Idle_Aim");
        }
        return;
    }
    if (agent) {
        agent->Resume();
        agent->SetDestination(player);
    }
    if (police && personState != PersonState::Walk) {
        personState = PersonState::Walk;
        Play("Walk");
    }
}

}  // namespace st::game
