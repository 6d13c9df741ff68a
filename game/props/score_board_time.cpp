/*
 * Advances a minute and second count from game time and shows it as four digit pictures. Update
 * does nothing until ChangeState sets Running; after each counted second it calls Redraw, which
 * reads the pictures through Board, so Board must be set by then. The codec below reads the
 * display references from scene data.
 */
#include "game/props/score_board_time.h"

#include "engine/core/time.h"
#include "game/props/score_board.h"

namespace st::game {

void ScoreBoardTime::Update() {
    if (_state != State::Running) return;
    const auto now = static_cast<float>(st::Time::time());
    // One call counts at most one second, however far time has moved: with the last change at 10.0
    // and now at 13.4, the count rises by one and the next second is due at 14.4.
    if (now < _lastChange + 1.0f) return;
    if (++_seconds == 60) {
        _seconds = 0;
        ++_minutes;
    }
    _lastChange = now;
    Redraw();
}

void ScoreBoardTime::ChangeState(State state) {
    _state = state;
    if (state == State::Stopped) {
        _minutes = 0;
        _seconds = 0;
    }
}

void ScoreBoardTime::Redraw() {
    const List<std::string>& numbers = Board->Numbers;
    // 107 minutes become 7 here and show as 0 and 7, which keeps both indices within 0 to 9.
    const std::int32_t minutes = _minutes % 100;
    MinuteDisplay10->sprite = numbers[minutes / 10];
    MinuteDisplay1->sprite = numbers[minutes % 10];
    SecondDisplay10->sprite = numbers[_seconds / 10];
    SecondDisplay1->sprite = numbers[_seconds % 10];
}

// These numbers repeat the values of State by hand, so change both together.
constexpr EnumName kStateNames[] = {{0, "Running"}, {1, "Stopped"}, {2, "Paused"}};
std::span<const EnumName> StEnumNames(ScoreBoardTime::State) { return kStateNames; }

}  // namespace st::game

namespace st {
namespace {

constexpr std::pair<const char*, Ref<Image> game::ScoreBoardTime::*> kSurfaces[] = {
    {"MinuteDisplay10", &game::ScoreBoardTime::MinuteDisplay10},
    {"MinuteDisplay1", &game::ScoreBoardTime::MinuteDisplay1},
    {"SecondDisplay10", &game::ScoreBoardTime::SecondDisplay10},
    {"SecondDisplay1", &game::ScoreBoardTime::SecondDisplay1},
};

}  // namespace

Json Codec<game::ScoreBoardTime>::Get(const game::ScoreBoardTime& t) {
    Json out = Json::object();
    for (const auto& [name, member] : kSurfaces) out[name] = Codec<Ref<Image>>::Get(t.*member);
    out["_state"] = static_cast<int>(t._state);
    out["_minutes"] = t._minutes;
    out["_seconds"] = t._seconds;
    return out;
}

// Members absent from the object keep their value, and those set before a throw stay set.
void Codec<game::ScoreBoardTime>::Set(game::ScoreBoardTime& out, const Json& v, const SetContext& ctx) {
    if (!v.is_object()) ThrowExpected(kType, v);
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = false;
        for (const auto& [name, member] : kSurfaces) {
            if (it.key() != name) continue;
            known = true;
            try {
                Codec<Ref<Image>>::Set(out.*member, *it, ctx);
            } catch (const FieldError& e) {
                throw FieldError(std::string(name) + ": " + e.what());
            }
        }
        if (!known) throw FieldError("unknown member \"" + it.key() + "\"");
    }
}

}  // namespace st
