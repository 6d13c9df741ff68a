#pragma once
// The outcomes a local provider gives: one-shot outcomes queued by tests or the automation
// driver come first, in order; after them the behaviour's defaults apply.
#include <deque>

#include "engine/platform/ad_settings.h"

namespace st::ads {

class LocalOutcomes {
public:
    explicit LocalOutcomes(platform::LocalAdBehaviour behaviour) : behaviour_(behaviour) {}

    void SetBehaviour(const platform::LocalAdBehaviour& behaviour) { behaviour_ = behaviour; }
    const platform::LocalAdBehaviour& behaviour() const { return behaviour_; }

    void QueueLoad(platform::AdLoadOutcome outcome) { loads_.push_back(outcome); }
    void QueueShow(platform::AdShowOutcome outcome) { shows_.push_back(outcome); }
    void ClearQueued() {
        loads_.clear();
        shows_.clear();
    }

    platform::AdLoadOutcome NextLoad() { return Next(loads_, behaviour_.load); }
    platform::AdShowOutcome NextShow() { return Next(shows_, behaviour_.show); }

private:
    template <typename T>
    static T Next(std::deque<T>& queue, T fallback) {
        if (queue.empty()) return fallback;
        const T v = queue.front();
        queue.pop_front();
        return v;
    }

    platform::LocalAdBehaviour behaviour_;
    std::deque<platform::AdLoadOutcome> loads_;
    std::deque<platform::AdShowOutcome> shows_;
};

}  // namespace st::ads
