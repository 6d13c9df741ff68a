/*
 * Answers each read from the current engine's TimeState, or from a default one when there is no
 * engine: deltaTime() is then 0 and timeScale() 1.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace st::Time {
namespace {
const TimeState& T() {
    static const TimeState none{};
    Engine* e = Engine::Current();
    return e ? e->time() : none;
}
}  // namespace

float deltaTime() { return T().delta_time; }
float unscaledDeltaTime() { return T().unscaled_delta_time; }
float fixedDeltaTime() { return T().fixed_delta_time; }
float timeScale() { return T().time_scale; }
void setTimeScale(float scale) {
    // A negative scale becomes 0; without an engine the call does nothing.
    if (Engine* e = Engine::Current()) e->time().time_scale = scale < 0 ? 0 : scale;
}
double time() { return T().time; }
double realtimeSinceStartup() { return T().realtime; }
std::int64_t frameCount() { return T().frame_count; }

}  // namespace st::Time
