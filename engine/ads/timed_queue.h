#pragma once
// The pending work of a local ad provider: actions due at a time, run only from Pump. An action
// scheduled during a Pump (a handler asking for the next ad) waits for a later Pump, so no
// answer ever arrives inside the request that asked for it.
#include <cstdint>
#include <functional>
#include <vector>

namespace st::ads {

class TimedQueue {
public:
    // Runs delay seconds after the last pump's time, at the earliest in the next Pump.
    void Schedule(double delay_seconds, std::function<void()> action);

    // Advances the clock (never backwards) and runs the actions that were due when it began, in
    // order of due time, then of scheduling.
    void Pump(double now_seconds);

    double now() const { return now_; }
    std::size_t PendingCount() const { return items_.size(); }

private:
    struct Item {
        double due;
        std::uint64_t order;
        std::function<void()> action;
    };
    std::vector<Item> items_;
    double now_ = 0.0;
    std::uint64_t next_order_ = 0;
};

}  // namespace st::ads
