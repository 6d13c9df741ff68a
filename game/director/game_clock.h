#pragma once
// The game clock's counting: a tick is half a real second, 20 ticks make a game minute, 60
// minutes an hour, 24 hours a day.
#include <string>

namespace st::game {

inline constexpr double kClockTickSeconds = 0.5;
inline constexpr int kClockTicksPerMinute = 20;

// Advances the counters by one tick. The minute and hour carries are checked on every tick,
// so counters set out of range by the scene come back into range at the next tick.
void AdvanceClockTick(int& hour, int& minute, int& tick);

// "08:30": both counters with at least two digits.
std::string FormatClock(int hour, int minute);

}  // namespace st::game
