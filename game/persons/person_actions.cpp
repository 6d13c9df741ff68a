// A person's answers to the player's actions: it asks the player to wait while its action wait
// runs, otherwise it turns to the player and accepts or refuses by its friendship, with a pose,
// a bubble and, when accepting, a change of friendship.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/persons/person.h"
#include "game/shared/language.h"
#include "game/shared/log_text.h"

namespace st::game {
namespace {

struct Answer {
    const char* animation;  // nullptr: no pose, the state stays
    PersonState state;
    const char* japanese;
    const char* english;
    int friendship;
    int result;
    const char* log;  // nullptr: no line
};

struct ActionRow {
    int needs;  // least friendship (before the action) to accept; INT_MIN: always accepted
    Answer accept;
    Answer refuse;
};

constexpr Answer kRefuse{"Refuse", PersonState::Refuse, "嫌です", "I refuse", 0, 0, nullptr};

// By action number: 0 greet, 1 praise, 2 abuse, 3 handshake, 4 follow me, 5 kiss, 6 hug, 7 present.
constexpr ActionRow kActions[Person::kActionCount] = {
    {INT_MIN, {"Greet", PersonState::Greet, "こんにちは", "Hello.", 1, 1, "対人アクション: こんにちは"}, {}},
    {INT_MIN, {"Greet", PersonState::Greet, "ありがとう", "Thank You", 2, 1, "対人アクション: ありがとう"}, {}},
    {INT_MIN, {"Greet", PersonState::Greet, "ひどい", "I am sad.", -2, 1, nullptr}, {}},
    {60,
     {"ShakeHand", PersonState::ShakeHand, "握手", "Shake Hands", 4, 1, nullptr},
     {"Refuse", PersonState::Refuse, "いやです", "I refuse", 0, 0, nullptr}},
    {70,
     {nullptr, PersonState::Idle, "いいよ", "Ok", 0, 1, nullptr},
     {nullptr, PersonState::Idle, "嫌です", "I refuse", 0, 0, nullptr}},
    {80, {"Kiss", PersonState::Kiss, "好きです", "I love you", 15, 1, nullptr}, kRefuse},
    {80, {"Hug", PersonState::Hug, "一緒にいたい", "I want to be with you", 10, 1, nullptr}, kRefuse},
    {INT_MIN, {"Greet", PersonState::Greet, "ありがとう", "Thank you", 5, 1, nullptr}, {}},
};

// Whole seconds left of the wait, toward zero; a wait set far out of range reads as its bound.
int WaitSecondsLeft(float persistence, float elapsed) {
    const float left = persistence - elapsed;
    if (!(left > 0)) return 0;
    return left >= float(INT_MAX) ? INT_MAX : int(left);
}

}  // namespace

// Friendship stays on its 0 .. 100 scale: the panel shows it as a figure and the thresholds of
// the table sit on that scale.
void Person::ChangeFriendShip(int delta) {
    if (delta == 0) return;
    const std::int64_t changed = std::int64_t(iFriendShip) + delta;
    iFriendShip = int(std::clamp<std::int64_t>(changed, kFriendShipMin, kFriendShipMax));
}

int Person::Action(int iActionNo) {
    // A number no menu entry passes is a broken binding: it neither turns the person nor
    // restarts its wait.
    if (iActionNo < 0 || iActionNo >= kActionCount) {
        Log::Error(gameObject().Path() + " Person.Action: no action " + std::to_string(iActionNo) +
                   " (0 .. " + std::to_string(kActionCount - 1) + "); nothing done");
        return 0;
    }
    CopyLanguage();
    Log::Info("対人アクション: 時刻:" + LogNumber(float(Time::time())) + " lastPersonActionTime:" +
              LogNumber(lastPersonActionTime) + " personActionTimePersistence:" +
              LogNumber(personActionTimePersistence));

    if (lastPersonActionTime < personActionTimePersistence) {
        const std::string n = std::to_string(WaitSecondsLeft(personActionTimePersistence, lastPersonActionTime));
        if (IsKnownLanguage(iLanguage)) {
            Say(("対人アクション: ちょっと待ってね " + n + " 秒後").c_str(),
                ("ActionPerson: Please wait. After " + n + " seconds.").c_str());
            Log::Info("後" + n + " 後で");
        }
        return -1;
    }

    lastPersonActionTime = 0;
    lastPersonPoseTime = float(Time::time());
    orgPosition = transform().position();
    orgRotation = transform().localEulerAngles();
    if (PlayerPresent()) FacePlayer(PlayerPosition() - transform().position());

    const ActionRow& row = kActions[iActionNo];
    const Answer& answer = iFriendShip >= row.needs ? row.accept : row.refuse;
    if (answer.animation) {
        Play(answer.animation);
        personState = answer.state;
    }
    Say(answer.japanese, answer.english);
    if (answer.log) Log::Info(answer.log);
    ChangeFriendShip(answer.friendship);
    return answer.result;
}

}  // namespace st::game
