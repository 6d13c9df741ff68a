#include "game/persons/person.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/persons/place_info.h"
#include "game/shared/language.h"

namespace st::game {

int NextWaypointIndex(int index, int count) {
    // Compared before adding: a scene may set the index to the largest integer.
    return index >= 0 && index < count - 1 ? index + 1 : 0;
}

// ---- start-up and references -----------------------------------------------------------------

void Person::FindPlaceInfo() {
    GameObject* holder = FindObject("PlaceInfo");
    placeInfo = holder ? holder->GetComponentInChildren<PlaceInfo>() : nullptr;
}

void Person::FindAgentInChildrenAndStop() {
    agent = gameObject().GetComponentInChildren<NavAgent>();
    if (agent) agent->Stop();
}

void Person::FindPlayerAndDirector() {
    playerGroup = FindObject("PlayerGroup");
    playerMoveController = playerGroup ? playerGroup->GetComponentInChildren<PlayerLink>() : nullptr;
    root = FindObject("Root");
    gameManager = root ? root->GetComponentInChildren<PersonDirectorLink>() : nullptr;
}

void Person::FindAnimation() { _animation = gameObject().GetComponentInChildren<Animator>(); }

// Hidden widgets count too: the bubble is closed (inactive) most of the time, and a person that
// is shown again must find it.
void Person::FindWidgets() {
    imageSerif = gameObject().GetComponentInChildren<Image>(true);
    const std::vector<Text*> texts = gameObject().GetComponentsInChildren<Text>(true);
    if (texts.size() >= 2) {
        textPersonName = texts[0];
        textPersonMessage = texts[1];
    }
    sliderHp = gameObject().GetComponentInChildren<Slider>(true);
}

void Person::PlayDefaultStateAtStart() {
    const char* state = nullptr;
    switch (defaultState) {
        case PersonState::Idle: state = "Idle"; break;
        case PersonState::Walk: state = "Walk"; break;
        case PersonState::Run: state = "Run"; break;
        case PersonState::Sit: state = "Sit"; break;
        case PersonState::Crawl: state = "Crawl"; break;
        case PersonState::Swim: state = "Swim01"; break;
        default: return;  // any other default state plays nothing and keeps the scene's state
    }
    Play(state);
    personState = defaultState;
}

void Person::BeginRouteAtStart() {
    if (personMode != PersonMode::Swim && personMode != PersonMode::Loop) return;
    if (positionList.Count() == 0) {
        missing_.Report(*this, "positionList", "is empty; the route is not followed");
        return;
    }
    iNextPosition = NextWaypointIndex(iNextPosition, positionList.Count());
    const Vec3 waypoint = positionList[iNextPosition];
    transform().LookAt(waypoint);
    if (!agent) return;
    agent->SetDestination(waypoint);
    if (personMode == PersonMode::Swim) {
        agent->speed = fSwimSpeed;
        agent->Resume();
    } else {
        agent->Resume();
        Play("Walk");
    }
}

void Person::Start() {
    engine_ = gameObject().scene().engine();
    FindPlaceInfo();
    FindAgentInChildrenAndStop();
    FindAnimation();
    PlayDefaultStateAtStart();
    FindPlayerAndDirector();

    // Only an agent on the person object itself takes part in trips; one that only a child
    // carries stays stopped.
    agent = gameObject().GetComponent<NavAgent>();
    if (agent) {
        if (personType == PersonType::Police) agent->speed = policeSpeed;
        else if (personType == PersonType::Teacher) agent->speed = teacherSpeed;
        else if (personType == PersonType::Student) agent->speed = studentSpeed;
    }
    iHP = iMaxHp;
    if (target && agent) agent->SetDestination(target->transform().position());
    isPoliceReport = false;
    isTeacherReport = false;

    FindWidgets();
    if (sliderHp) {
        sliderHp->minValue = 0;
        sliderHp->maxValue = float(iMaxHp);
        sliderHp->value = float(iHP);
    }
    BeginRouteAtStart();
    if (personType == PersonType::Cat && agent) agent->speed = catSpeed;

    CloseSerif();
    DisplayHP();
    DisplayName();
    lastPersonActionTime = 0;
    CopyLanguage();
}

// Only a person waiting to appear has its agent stopped here: one still on its way home, or
// swimming its route, keeps going (stopping it would strand it in a mode no step ever ends).
void Person::ReActive() {
    FindPlaceInfo();
    agent = gameObject().GetComponentInChildren<NavAgent>();
    if (agent && personMode == PersonMode::WaitingToAppear) agent->Stop();
    FindPlayerAndDirector();
    FindAnimation();
    FindWidgets();
}

void Person::SetIdle() {
    if (personState == PersonState::Die) return;
    if (agent) agent->Stop();
    personMode = PersonMode::Normal;
    personState = PersonState::Idle;
    if (_animation && _animation->IsActiveAndEnabled()) _animation->Play("Idle");
}

// ---- per-frame step --------------------------------------------------------------------------

void Person::Update() {
    StepRate();
    const float dt = Time::deltaTime();
    StepSpeechBubble(dt);
    StepNameLanguage();
    if (personState == PersonState::Die) {
        StepDeathCountdown(dt);
        return;
    }
    StepHitRecovery(dt);
    StepMode();
}

// Far from the player nobody sees the exact frame a person notices its arrival, and its timers
// add the time since the last step, so they come out the same. Checked each time it steps: one
// coming into the area is at full rate from its next step on.
void Person::StepRate() {
    const Engine* e = engine_ ? engine_ : gameObject().scene().engine();
    if (!e || !e->detailArea().active()) {
        SetUpdateInterval(1);
        return;
    }
    const DetailArea& area = e->detailArea();
    const Vec3 p = transform().position();
    SetUpdateInterval(area.Near(p)                     ? 1
                      : area.Within(p, kDistantRadii) ? kFarUpdateInterval
                                                      : kDistantUpdateInterval);
}

void Person::StepSpeechBubble(float dt) {
    lastMessageTime += dt;
    lastPersonActionTime += dt;
    if (lastMessageTime > messageTimePersistence) {
        lastMessageTime = 0;
        CloseSerif();
    }
}

void Person::StepMode() {
    switch (personMode) {
        case PersonMode::Attack: StepAttack(); break;
        case PersonMode::Attack_Pistol: StepAttackPistol(); break;
        case PersonMode::Swim:
        case PersonMode::Loop: StepRoute(); break;
        case PersonMode::Gohome:
        case PersonMode::GoSchool:
        case PersonMode::GoBackClassroom:
        case PersonMode::GoToilet:
        case PersonMode::GoRestaurant:
        case PersonMode::GoPcroom: StepTripArrival(); break;
        case PersonMode::PissToilet: StepToiletVisit(Time::deltaTime()); break;
        case PersonMode::InClass: StepSeatedPose(); break;
        case PersonMode::Normal:
        case PersonMode::Escape:
        case PersonMode::WaitingToAppear:
        case PersonMode::GoMeetingRoom1F:
        case PersonMode::EatRestaurant:
        case PersonMode::GoCafe:
        case PersonMode::CafeDrink: break;
    }
}

// ---- shared pieces ---------------------------------------------------------------------------

void Person::CopyLanguage() {
    if (playerMoveController) iLanguage = playerMoveController->Language();
}

void Person::CopyLanguageOrLog() {
    if (playerMoveController) iLanguage = playerMoveController->Language();
    else Log::Info("playerMoveControllerがNULLです");
}

void Person::Say(const char* japanese, const char* english) {
    if (iLanguage == kLanguageJapanese) DisplaySerif(japanese);
    else if (iLanguage == kLanguageEnglish) DisplaySerif(english);
}

void Person::Play(const char* state) {
    if (_animation) _animation->Play(state);
}

Ref<GameObject> Person::PlayerObject() const {
    if (playerMoveController) return &playerMoveController->Object();
    return FindWithTag("Player");
}

}  // namespace st::game
