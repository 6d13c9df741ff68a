#pragma once
// Person: every non-player character of the town (student, teacher, staff, police officer,
// animal, cat). Its object carries the navigation agent; a child carries the animation
// controller; a world-space canvas among the children holds the speech bubble (image and
// message text), the name plate (text) and the HP bar (slider).
//
// A person's day is a series of trips started by the director: each trip copies a seat from
// PlaceInfo into nextPosition/nextRotation and hands it to the agent; the per-frame step
// decides arrival itself (squared distance below 1) and snaps onto the seat.
#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/nav/nav_agent.h"
#include "engine/ui/widgets.h"
#include "game/persons/person_seats.h"
#include "game/shared/person_director_link.h"
#include "game/shared/person_enums.h"
#include "game/shared/person_link.h"
#include "game/shared/player_link.h"
#include "game/shared/reference_report.h"

namespace st::game {

class PlaceInfo;

// The player reaches a person through PersonLink; a person reaches the player through PlayerLink
// and the director through PersonDirectorLink.
class Person : public Behaviour, public PersonLink {
    ST_COMPONENT(Person)
public:
    using PersonMode = game::PersonMode;
    using PersonType = game::PersonType;
    using PersonState = game::PersonState;
    using PersonPlace = game::PersonPlace;

    // Every person starts before the director, which places and dispatches them at its own
    // start-up and relies on the references, speeds and widgets set here.
    static constexpr int kExecutionOrder = -100;
    int ExecutionOrder() const override { return kExecutionOrder; }

    // Squared distance below which a trip or a route waypoint counts as reached.
    static constexpr float kArrivalSqrDistance = 1.0f;
    static constexpr float kToiletVisitSeconds = 10.0f;
    // Outside the engine's detail area (far from the player) a person steps only every this many
    // frames, by the time since its last step; inside it every frame. Beyond kDistantRadii times
    // the area's radius, every kDistantUpdateInterval frames.
    static constexpr int kFarUpdateInterval = 4;
    static constexpr int kDistantUpdateInterval = 16;
    static constexpr float kDistantRadii = 2.0f;

    void Start() override;
    void Update() override;

    // References, idling.
    void ReActive();
    void SetIdle();

    // Head widgets.
    void DisplayHP();
    void CloseHP();
    void DisplayName();
    void CloseName();
    void DisplaySerif(std::string message);
    void CloseSerif();

    // Trips.
    void GoSchool();
    void GoBackClassroom();
    void GoHome();
    void GoToilet();
    void GoRestaurant();
    void GoPcroom();
    void Greet();

    // Combat: hits taken from the player, the chase, the reports to the teachers and police.
    static constexpr float kReportTeacherDelaySeconds = 10;
    static constexpr float kReportPoliceDelaySeconds = 2;
    static constexpr float kPistolSqrRange = 100;
    void Damage(int iDamage);
    void StartAttack();
    void StartAttack_Pistol();
    void DamageAndStartAttack();
    // Sent against the player by the director's reports and vicinity dispatch.
    void StartDispatch();
    void RepoatTeacher();
    void ReportTeacherDo();
    void RepoatPolice();
    void ReportPoliceDo();
    bool IsDead() const { return personState == PersonState::Die; }

    // Answers to the player's actions (0 greet ... 7 present): 1 accepted, 0 refused or an
    // unknown action, -1 not ready yet (the action wait is not over).
    static constexpr int kActionCount = 8;
    static constexpr int kFriendShipMin = 0;
    static constexpr int kFriendShipMax = 100;
    int Action(int iActionNo) override;

    // What the player's information panel shows of the person.
    PersonInfo Info() const override;

    // Fields, in declared order.
    int iLanguage = 0;
    int iNo = 0;
    int iHP = 0;
    int iMoney = 1000;
    int iMaxHp = 100;
    int iToilet = 2000;
    int iToiletLimit = 10000;
    int iFriendShip = 50;
    int iRelationShip = -1;
    std::string strRelationShip;
    int attackPower = 25;
    int defensePower = 0;
    std::string personNameEN;
    std::string personNameJP;
    int iClassNo = 0;
    int iPositionNo = 0;
    float lastPissTime = 999;
    float lastPersonPoseTime = 999;

private:
    float personPoseTimeFrequency = 4;

public:
    float lastDamageTime = 999;

private:
    float damegeTimeFrequency = 2;

public:
    Ref<Animator> _animation;
    PersonMode personMode = PersonMode::Normal;
    PersonType personType = PersonType::Student;
    PersonPlace personPlace = PersonPlace::ClassRoom;
    PersonPlace defaultPlace = PersonPlace::ClassRoom;
    PersonState personState = PersonState::Idle;
    PersonState defaultState = PersonState::Idle;
    Ref<GameObject> classroom_seat;
    Ref<GameObject> restrant_seat;
    Ref<GameObject> target;
    Ref<GameObject> escapeTarget;
    float sqrAttackRange = 2;
    float lastAtackTime = 999;
    float attackTimeFrequency = 3;
    float attackTimePersistence = 0.33f;
    float teacherSpeed = 3.5f;
    float studentSpeed = 2;
    float policeSpeed = 3.5f;
    float catSpeed = 0.6f;
    float fSwimSpeed = 1;
    float fWalkSpeed = 2;
    float fRunSpeed = 3.5f;
    Vec3 nextPosition{0, 0, 0};
    Vec3 nextRotation{0, 0, 0};
    Vec3 orgPosition{0, 0, 0};
    Vec3 orgRotation{0, 0, 0};
    List<Vec3> positionList;
    int iNextPosition = 1;

private:
    // The waypoint of the route the person heads for (positionList[route_index_] when it was
    // chosen), kept beside the index so the per-frame arrival test reads no other memory.
    Vec3 route_point_{0, 0, 0};
    int route_index_ = -1;
    int route_count_ = 0;

public:
    Ref<NavAgent> agent;
    Ref<GameObject> playerGroup;
    Ref<PlayerLink> playerMoveController;
    Ref<GameObject> root;
    Ref<PersonDirectorLink> gameManager;
    bool isPoliceReport = false;
    bool isTeacherReport = false;
    Ref<Image> imageSerif;
    Ref<Text> textPersonMessage;
    Ref<Slider> sliderHp;
    Ref<Text> textPersonName;
    float lastMessageTime = 999.9f;
    float messageTimePersistence = 3;
    float lastDieTime = 999.9f;
    float dieTimePersistence = 3;
    float attackDistance = 1;
    float lastPersonActionTime = 0;
    float personActionTimePersistence = 15;
    Ref<PlaceInfo> placeInfo;

private:
    // Start-up and ReActive share these finds.
    void FindPlaceInfo();
    void FindAgentInChildrenAndStop();
    void FindPlayerAndDirector();
    void FindAnimation();
    void FindWidgets();
    void PlayDefaultStateAtStart();
    void BeginRouteAtStart();

    // Common pieces of the trips.
    void CopyLanguage();
    void CopyLanguageOrLog();
    void Say(const char* japanese, const char* english);
    void Play(const char* state);
    bool TakeSeat(const SeatTable& table, int index);
    void TakeSchoolSeat();
    void HeadFor(float speed);
    void HeadForKeepingSpeed();
    bool Arrived() const;
    void Snap();
    bool ReturnToSeat(const std::string& start_line, bool from_toilet, const char* leave_line,
                      const char* japanese, const char* english);

    // Steps of the per-frame step, in their order.
    void StepRate();
    void StepSpeechBubble(float dt);
    void StepDeathCountdown(float dt);
    void StepHitRecovery(float dt);
    void StepMode();
    void StepTripArrival();
    void StepRoute();
    void StepToiletVisit(float dt);
    void StepSeatedPose();
    void StepAttack();
    void StepAttackPistol();

    // Combat pieces.
    void FacePlayer(const Vec3& d);
    void ChaseWith(PersonState moving_state, const char* animation);
    bool Recovered() const { return lastDamageTime > damegeTimeFrequency; }
    void ChangeFriendShip(int delta);

    // The player and the director as a person sees them (person_links.cpp).
    bool PlayerPresent() const;
    Vec3 PlayerPosition() const;
    void ReportToDirector(bool police);
    void DispatchVicinity(const Vec3& position);

    // Arrivals.
    void ArriveAtSchool();
    void ArriveHome();
    void ArriveAtToilet();
    void ArriveAtRestaurant();
    void ArriveAtPcRoom();

    Ref<GameObject> PlayerObject() const;
    void SetWidgetShown(const Component& widget, bool shown);
    void StepNameLanguage();

    ReferenceReport missing_;
    // The engine that steps the person, kept from its start-up: the rate check of every step
    // then reads no more than the person's own transform.
    const Engine* engine_ = nullptr;
    int nameLanguage_ = -1;  // the language the name plate's text is in (-1: none yet)
};

// Index of the waypoint after `index` on a route of `count` waypoints: the next one, or 0
// after the last (and for any index outside the route).
int NextWaypointIndex(int index, int count);

}  // namespace st::game
