#include "game/director/game_clock.h"

#include <climits>
#include <cstdio>

namespace st::game {
namespace {

// Counters come from scene data: one set to INT_MAX must carry, not overflow.
int Incremented(int value) { return value == INT_MAX ? INT_MAX : value + 1; }

}  // namespace

void AdvanceClockTick(int& hour, int& minute, int& tick) {
    tick = Incremented(tick);
    if (tick >= kClockTicksPerMinute) {
        minute = Incremented(minute);
        tick = 0;
    }
    if (minute >= 60) {
        hour = Incremented(hour);
        minute = 0;
    }
    if (hour >= 24) hour = 0;
}

std::string FormatClock(int hour, int minute) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    return text;
}

}  // namespace st::game
