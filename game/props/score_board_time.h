#pragma once
// ScoreBoardTime: the scoreboard's clock (a plain class, held by ScoreBoard). Running, it counts
// one second whenever the game time is a second past its last change, and redraws its four
// digit surfaces with the scoreboard's digit pictures. Stopping zeroes the count; pausing
// keeps it; neither redraws.
//
// The ten pictures cover two digits per counter: past 99 minutes the minute digits roll over
// and show the minutes modulo 100 (the count itself goes on).
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/value_codec.h"
#include "engine/ui/widgets.h"

namespace st::game {

class ScoreBoard;

class ScoreBoardTime {
public:
    enum class State : std::int32_t { Running = 0, Stopped = 1, Paused = 2 };

    Ref<ScoreBoard> Board;
    Ref<Image> MinuteDisplay10;
    Ref<Image> MinuteDisplay1;
    Ref<Image> SecondDisplay10;
    Ref<Image> SecondDisplay1;

    void Update();  // the scoreboard's per-frame call
    void ChangeState(State state);
    void Pause() { ChangeState(State::Paused); }
    void Stop() { ChangeState(State::Stopped); }

    State _state = State::Stopped;
    float _lastChange = -1.0f;
    std::int32_t _minutes = 0;
    std::int32_t _seconds = 0;

private:
    void Redraw();
};

std::span<const EnumName> StEnumNames(ScoreBoardTime::State);

}  // namespace st::game

namespace st {

// Scene data: {"MinuteDisplay10": path, "MinuteDisplay1": path, "SecondDisplay10": path,
// "SecondDisplay1": path} (the surfaces' Image components); Board is set by the scoreboard.
template <>
struct HoldsRefs<game::ScoreBoardTime> : std::true_type {};

template <>
struct Codec<game::ScoreBoardTime> {
    static constexpr const char* kType = "clock {MinuteDisplay10, MinuteDisplay1, SecondDisplay10, SecondDisplay1}";
    static Json Get(const game::ScoreBoardTime& t);
    static void Set(game::ScoreBoardTime& out, const Json& v, const SetContext& ctx);
};

}  // namespace st
