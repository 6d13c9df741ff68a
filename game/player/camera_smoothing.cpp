/*
 * Eases a value toward its target by a damped spring, one step per call, with the caller keeping
 * the rate in between. The angle variant moves the target to within half a turn of current and
 * reuses the plain spring, so its result can leave 0 to 360.
 */
#include "game/player/camera_smoothing.h"

#include <algorithm>
#include <cmath>

namespace st::game {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x): a smooth time of 0.3 and a step of 0.02 give x = 0.133 and a decay of
    // about 0.875.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Arriving past the target would overshoot: stop on it.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

float DeltaAngle(float from, float to) {
    // fmod keeps the dividend's sign, so 350 to 10 gives -340, lifted to 20; 10 to 350 gives 340,
    // lowered to -20.
    float d = std::fmod(to - from, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, dt);
}

float ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::max(min, std::min(angle, max));  // defined even when min > max
}

}  // namespace st::game
