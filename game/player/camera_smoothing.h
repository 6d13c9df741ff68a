#pragma once
// Critically damped smoothing (the closed-form spring of Game Programming Gems 4, 1.10) for the
// orbit camera, the angle-aware variant that turns the shorter way, and the pitch clamp.
namespace st::game {

// Moves current toward target with the given smooth time (seconds to reach it, roughly),
// carrying the rate in velocity between calls. Unlimited speed; never overshoots. A step of
// no time (or a non-finite one) returns current unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);

// The signed shortest turn from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to);

// Below -360 adds 360, then above 360 subtracts 360, then clamps into [min, max].
float ClampAngle(float angle, float min, float max);

}  // namespace st::game
