// The day's schedule: the director chooses who is sent and calls one trip operation on each
// chosen person; how the person walks, sits and reacts is its own logic. There is no
// timetable: everything here runs at start-up, on a menu choice or on a person's report.
#include <string>

#include "engine/core/log.h"
#include "game/director/game_manager.h"
#include "game/frontend/toast_util.h"
#include "game/persons/person.h"
#include "game/persons/person_seats.h"
#include "game/persons/place_info.h"
#include "game/persons/tables/seat_lookup.h"
#include "game/shared/language.h"

namespace st::game {
namespace {

// Student list positions the commands address.
constexpr int kPcRoomFirst = 1, kPcRoomLast = 10;
constexpr int kToiletFirst = 0, kToiletLast = 11;

// Entry i of a list, or nothing for an empty entry or a position past the end.
Person* Entry(const List<Ref<Person>>& list, int i) { return list.InRange(i) ? list[i].Get() : nullptr; }

template <class F>
void ForEach(const List<Ref<Person>>& list, F&& f) {
    for (int i = 0; i < list.Count(); ++i)
        if (Person* p = list[i].Get()) f(*p, i);
}

float SqrDistance(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

void GameManager::PlaceAtEntrance(Person& person, int entrance) {
    person.gameObject().SetActive(false);
    const std::optional<SeatPose> pose =
        placeInfo ? LookupSeat(placeInfo->subway_entrance_list.Items(), placeInfo->subway_entrance_angleList.Items(), entrance)
                  : std::nullopt;
    if (pose) {
        person.transform().SetPosition(pose->position);
        person.transform().SetEulerAngles(pose->rotation);
    } else {
        Log::Error(gameObject().Path() + " GameManager: no subway entrance " + std::to_string(entrance) +
                   (placeInfo ? " in subway_entrance_list" : " (no PlaceInfo)") + "; person No:" +
                   std::to_string(person.iNo) + " stays where it is");
    }
    person.personMode = PersonMode::WaitingToAppear;
    person.gameObject().SetActive(false);
}

void GameManager::SetCharacterFirstPosition() {
    ForEach(studentPersonList, [&](Person& p, int i) {
        Log::Info("生徒 No:" + std::to_string(p.iNo) + " を最初の配置にする");
        PlaceAtEntrance(p, i % 2 != 0 ? 4 : 2);
    });
    ForEach(teacherPersonList, [&](Person& p, int i) {
        Log::Info("教員 No:" + std::to_string(p.iNo) + " を最初の配置にする");
        PlaceAtEntrance(p, i % 2 != 0 ? 3 : 2);
    });
}

// Everyone leaves in the same frame: the one-second wait after each departure holds nobody back.
void GameManager::SendPersonToSchool(Person& p, const char* kind_no, const char* kind_name, bool reactivate) {
    Log::Info(std::string(kind_no) + std::to_string(p.iNo) + ": 登校開始");
    Log::Info(std::string(kind_name) + p.personNameJP + ": 登校開始");
    p.gameObject().SetActive(true);
    if (reactivate) p.ReActive();
    p.GoSchool();
    Log::Info("1秒待機");
    StartSequence(WaitVanish(1));
}

void GameManager::GoSchool() {
    ForEach(studentPersonList, [&](Person& p, int) { SendPersonToSchool(p, "生徒No ", "生徒氏名:", true); });
    ForEach(teacherPersonList, [&](Person& p, int) { SendPersonToSchool(p, "教員No ", "教員氏名:", false); });
}

void GameManager::GoHome() {
    ForEach(studentPersonList, [&](Person& p, int) {
        p.GoHome();
        StartSequence(WaitVanish(1));
    });
    ForEach(teacherPersonList, [&](Person& p, int) {
        StartSequence(WaitVanish(1));
        p.GoHome();
    });
}

// Positions past the end of a short list are skipped.
void GameManager::GoPcRoom() {
    ToastUtil::Toast(*this, "特定の生徒がPCルームに行きます");
    for (int i = kPcRoomFirst; i <= kPcRoomLast; ++i)
        if (Person* p = Entry(studentPersonList, i)) p->GoPcroom();
}

void GameManager::GoToilet() {
    for (int i = kToiletFirst; i <= kToiletLast; ++i)
        if (Person* p = Entry(studentPersonList, i)) p->GoToilet();
}

void GameManager::GoRestaurant() {
    ForEach(studentPersonList, [](Person& p, int) { p.GoRestaurant(); });
    ForEach(teacherPersonList, [](Person& p, int) { p.GoRestaurant(); });
}

void GameManager::GoBackClassroom() {
    ForEach(studentPersonList, [](Person& p, int) { p.GoBackClassroom(); });
    ForEach(teacherPersonList, [](Person& p, int) { p.GoBackClassroom(); });
}

void GameManager::GoMeetingRoom1F() {}
void GameManager::GoMeetingRoom2F() {}
void GameManager::SetWaitingToAppear() {}

void GameManager::ToastByLanguage(const char* japanese, const char* english) {
    if (iLanguage == kLanguageJapanese) ToastUtil::Toast(*this, japanese);
    else if (iLanguage == kLanguageEnglish) ToastUtil::Toast(*this, english);
}

void GameManager::ReportTeacher() {
    ForEach(teacherPersonList, [](Person& p, int) { p.StartDispatch(); });
    ToastByLanguage("先生に通報された", "You were reported to the teacher");
}

void GameManager::ReportPolice() {
    ForEach(policePersonList, [](Person& p, int) { p.StartDispatch(); });
    ToastByLanguage("警察に通報された", "You have been reported to the police");
}

void GameManager::StartDispatchVicinity(Vec3 position) {
    ForEach(teacherPersonList, [&](Person& p, int) {
        if (p.personMode != PersonMode::Attack &&
            SqrDistance(position, p.transform().position()) <= kVicinitySqrDistance)
            p.StartDispatch();
    });
}

void GameManager::ExecuteCommand(int iCommandId) {
    switch (iCommandId) {
        case 0: ReportTeacher(); break;
        case 1: ReportPolice(); break;
        case 2: GoPcRoom(); break;
        case 5: GoRestaurant(); break;
        case 6: GoToilet(); break;
        default: break;  // 3, 4 and unknown identifiers have no operation
    }
}

void GameManager::ExecutionEvent(int iEventid) {
    switch (iEventid) {
        case 0: GoSchool(); break;
        case 1: GoHome(); break;
        default: break;  // morning assembly, lunch, after school and unknown identifiers do nothing
    }
}

Sequence GameManager::WaitVanish(float fSeconds) { co_await Seconds(fSeconds); }

}  // namespace st::game
