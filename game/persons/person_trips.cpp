// A person's trips: to its seat at school, home to the subway, to the toilet, the restaurant
// and the PC room; their arrival checks; the waypoint routes of swimmers and walkers; the
// toilet visit and the return to the seated pose.
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/persons/person.h"
#include "game/persons/place_info.h"
#include "game/persons/tables/seat_lookup.h"

namespace st::game {
namespace {

std::string No(int iNo) { return "人No:" + std::to_string(iNo); }

}  // namespace

// ---- seats -----------------------------------------------------------------------------------

// Copies entry `index` of the table into nextPosition/nextRotation. An index outside either list
// of the pair keeps the previous destination and writes one error line.
bool Person::TakeSeat(const SeatTable& table, int index) {
    const std::optional<SeatPose> seat = LookupSeat(table.seats->Items(), table.angles->Items(), index);
    if (!seat) {
        Log::Error(gameObject().Path() + " Person No:" + std::to_string(iNo) + ": no entry " +
                   std::to_string(index) + " in " + table.name + " (" + std::to_string(table.seats->Count()) +
                   " seats, " + std::to_string(table.angles->Count()) +
                   " angles); keeping the previous destination");
        return false;
    }
    nextPosition = seat->position;
    nextRotation = seat->rotation;
    return true;
}

void Person::TakeSchoolSeat() {
    if (!missing_.Present(placeInfo, *this, "placeInfo", "seats cannot be looked up; keeping the previous destination"))
        return;
    const std::optional<SeatTable> table = SchoolSeatTable(*placeInfo, personType, personPlace);
    if (table) TakeSeat(*table, iPositionNo);
}

// Hands nextPosition to the agent and lets it move.
void Person::HeadFor(float speed) {
    agent->SetDestination(nextPosition);
    agent->speed = speed;
    agent->Resume();
}

void Person::HeadForKeepingSpeed() {
    agent->SetDestination(nextPosition);
    agent->Resume();
}

bool Person::Arrived() const {
    const Vec3 d = nextPosition - transform().position();
    return d.x * d.x + d.y * d.y + d.z * d.z < kArrivalSqrDistance;
}

void Person::Snap() {
    if (agent) agent->Stop();
    transform().SetPosition(nextPosition);
    transform().SetEulerAngles(nextRotation);
}

// ---- trips -----------------------------------------------------------------------------------

// GoSchool and GoBackClassroom: a person waiting to appear (or, coming back, one on the toilet)
// is shown, takes its seat and runs there; any other person only writes the start line.
bool Person::ReturnToSeat(const std::string& start_line, bool from_toilet, const char* leave_line,
                          const char* japanese, const char* english) {
    CopyLanguageOrLog();
    Log::Info(start_line);
    const bool accepted = personMode == PersonMode::WaitingToAppear ||
                          (from_toilet && personMode == PersonMode::PissToilet);
    if (!accepted) return false;
    Log::Info(No(iNo) + leave_line);
    gameObject().SetActive(true);
    Log::Info(No(iNo) + (_animation ? " _animation:" + _animation->gameObject().Path() : std::string(" _animationがNULLです")));
    Play("Idle");
    personMode = PersonMode::GoSchool;
    TakeSchoolSeat();
    HeadFor(fRunSpeed);
    Play("Run");
    Say(japanese, english);
    return true;
}

void Person::GoSchool() {
    ReturnToSeat(No(iNo) + " GoSchool 登校処理開始", false, " 学校へ向かいます", "学校へ行きます", "I go to school.");
}

void Person::GoBackClassroom() {
    ReturnToSeat("教室に戻る処理開始", true, " 教室へ戻ります", "教室に戻ります", "I come back to the classroom.");
}

void Person::GoHome() {
    // A person already home, hidden and waiting to appear, stays so. Turned to Gohome it would
    // refuse the next "Go to school" (only a person waiting to appear sets off), be shown by it
    // at the entrance it stands on and arrive home again at once: pressing "Go Home" twice would
    // cost the player one "Go to school".
    if (personMode == PersonMode::WaitingToAppear && !gameObject().activeInHierarchy()) return;
    CopyLanguage();
    personMode = PersonMode::Gohome;
    if (missing_.Present(placeInfo, *this, "placeInfo", "the subway entrance cannot be looked up; keeping the previous destination"))
        TakeSeat(SubwayEntrances(*placeInfo), iNo % 2 != 0 ? 4 : 2);
    Say("家に帰ろう", "Let's go home");
    HeadForKeepingSpeed();
    Play("Walk");
}

void Person::GoToilet() {
    Log::Info("人 " + std::to_string(iNo) + " がトイレに向かいます");
    CopyLanguage();
    Say("トイレ行きたい", "I want to go to bethroom");
    if (missing_.Present(placeInfo, *this, "placeInfo", "the toilet seat cannot be looked up; keeping the previous destination"))
        TakeSeat(ToiletSeats(*placeInfo), iNo);
    HeadFor(fRunSpeed);
    personMode = PersonMode::GoToilet;
    personState = PersonState::Run;
    Play("Run");
}

void Person::GoRestaurant() {
    if (missing_.Present(placeInfo, *this, "placeInfo", "the restaurant seat cannot be looked up; keeping the previous destination"))
        TakeSeat(RestaurantSeats(*placeInfo), iNo);
    HeadFor(fRunSpeed);
    personMode = PersonMode::GoRestaurant;
    personState = PersonState::Run;
    Play("Run");
}

void Person::GoPcroom() {
    if (missing_.Present(placeInfo, *this, "placeInfo", "the PC-room seat cannot be looked up; keeping the previous destination"))
        TakeSeat(PcRoomSeats(*placeInfo), iNo);
    HeadFor(fWalkSpeed);
    personMode = PersonMode::GoPcroom;
    personState = PersonState::Walk;
    Play("Walk");
}

void Person::Greet() {
    transform().LookAt(playerMoveController->Position());
    Play("Greet");
    lastPersonActionTime = 0;
}

// ---- arrival checks --------------------------------------------------------------------------

void Person::StepTripArrival() {
    if (!Arrived()) return;
    switch (personMode) {
        case PersonMode::Gohome: ArriveHome(); break;
        case PersonMode::GoSchool:
        case PersonMode::GoBackClassroom: ArriveAtSchool(); break;
        case PersonMode::GoToilet: ArriveAtToilet(); break;
        case PersonMode::GoRestaurant: ArriveAtRestaurant(); break;
        case PersonMode::GoPcroom: ArriveAtPcRoom(); break;
        default: break;
    }
}

void Person::ArriveHome() {
    Snap();
    gameObject().SetActive(false);
    personMode = PersonMode::WaitingToAppear;
}

void Person::ArriveAtSchool() {
    Snap();
    gameObject().SetActive(true);
    personMode = PersonMode::Normal;
    if (defaultState == PersonState::Sit) {
        Play("Sit");
        personState = PersonState::Sit;
    } else if (defaultState == PersonState::Swim) {
        Play("Swim01");
        personState = PersonState::Swim;
        personMode = PersonMode::Swim;
        if (positionList.Count() >= 2) {
            iNextPosition = 1;
            nextPosition = positionList[1];
            HeadFor(fSwimSpeed);
        }
    } else {
        Play("Idle");
        personState = PersonState::Idle;
    }
}

void Person::ArriveAtToilet() {
    Snap();
    personMode = PersonMode::PissToilet;
    Play("Sit");
    personState = PersonState::Sit;
    Say("間に合った", "It was in time");
    lastPissTime = 0;
}

void Person::ArriveAtRestaurant() {
    Snap();
    personMode = PersonMode::EatRestaurant;
    Play("Sit");
    personState = PersonState::Sit;
}

void Person::ArriveAtPcRoom() {
    Snap();
    personMode = PersonMode::Normal;
    Play("Typing");
    personState = PersonState::Idle;
}

// ---- toilet visit, routes, seated pose -------------------------------------------------------

void Person::StepToiletVisit(float dt) {
    lastPissTime += dt;
    if (lastPissTime < kToiletVisitSeconds) return;
    Say("スッキリ", "refreshed");
    GoBackClassroom();
}

// A route without the waypoint headed for (fewer than two waypoints on arrival) is not followed.
// Arrival is measured against the waypoint the person was sent to: an edit of the list takes
// effect at the next waypoint (the agent walks to the old one meanwhile).
void Person::StepRoute() {
    if (route_index_ != iNextPosition || route_count_ != positionList.Count()) {
        if (!positionList.InRange(iNextPosition)) return;
        route_point_ = positionList[iNextPosition];
        route_index_ = iNextPosition;
        route_count_ = positionList.Count();
    }
    const Vec3 d = route_point_ - transform().position();
    if (d.x * d.x + d.y * d.y + d.z * d.z >= kArrivalSqrDistance) return;
    iNextPosition = NextWaypointIndex(iNextPosition, positionList.Count());
    const Vec3 waypoint = positionList[iNextPosition];
    transform().LookAt(waypoint);
    if (!agent) return;
    agent->Resume();
    agent->SetDestination(waypoint);
}

void Person::StepSeatedPose() {
    switch (personState) {
        case PersonState::Greet:
        case PersonState::ShakeHand:
        case PersonState::Kiss:
        case PersonState::Hug:
        case PersonState::Refuse: break;
        default: return;
    }
    if (lastPersonActionTime < personActionTimePersistence) return;
    lastPersonActionTime = 0;
    Play("Sit");
    personState = PersonState::Sit;
}

}  // namespace st::game
