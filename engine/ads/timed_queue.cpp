/*
 * Keeps callbacks against a clock that moves only in Pump; Schedule turns a delay into an absolute
 * due time and adds a running number that settles ties.
 */
#include "engine/ads/timed_queue.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace st::ads {

void TimedQueue::Schedule(double delay_seconds, std::function<void()> action) {
    // A negative, infinite or NaN delay counts as zero; the action still waits for a Pump.
    const double delay = std::isfinite(delay_seconds) ? std::max(0.0, delay_seconds) : 0.0;
    items_.push_back(Item{now_ + delay, next_order_++, std::move(action)});
}

void TimedQueue::Pump(double now_seconds) {
    // An item due at exactly now_ runs.
    if (std::isfinite(now_seconds)) now_ = std::max(now_, now_seconds);
    // Due items leave the list before any runs, so what they schedule waits for a later Pump.
    const auto waiting = [&](const Item& item) { return item.due > now_; };
    const auto split = std::stable_partition(items_.begin(), items_.end(), waiting);
    std::vector<Item> due(std::make_move_iterator(split), std::make_move_iterator(items_.end()));
    items_.erase(split, items_.end());
    std::sort(due.begin(), due.end(), [](const Item& x, const Item& y) {
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    for (Item& item : due) item.action();
}

}  // namespace st::ads
