#pragma once
// The ad services the title and character select screens call, and the guard around each
// call: a failure of the service writes "Exception:" followed by its text to the log and the
// screen carries on. The services are the program's local providers unless a test installed
// others.
#include <exception>
#include <string>

#include "engine/ads/service_a.h"
#include "engine/ads/service_b.h"
#include "engine/core/log.h"

namespace st::game {

ads::AdServiceA& ScreenAdServiceA();
ads::AdServiceB& ScreenAdServiceB();
// nullptr goes back to the program's providers. The caller keeps the services alive while set.
void SetScreenAdServices(ads::AdServiceA* a, ads::AdServiceB* b);

inline void LogAdException(const char* what) { Log::Error(std::string("Exception:") + what); }

// Runs call; true when it returned, false (after the "Exception:" line) when it failed.
template <class Call>
bool GuardedAdCall(Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        LogAdException(e.what());
    } catch (...) {
        LogAdException("unknown failure");
    }
    return false;
}

}  // namespace st::game
