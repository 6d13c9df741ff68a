#pragma once
// Frame timing. In deterministic mode every frame lasts exactly fixed_frame_dt and real time
// is derived from the frame count, so tests run minutes of game in milliseconds.
#include <cstdint>

namespace st {

struct TimeState {
    float delta_time = 0;           // scaled duration of this frame (inside a fixed step: the step)
    float unscaled_delta_time = 0;  // unscaled duration of this frame
    float fixed_delta_time = 0.02f; // physics step
    float max_delta_time = 1.0f / 3.0f;  // a longer frame counts as this long
    float time_scale = 1;
    double time = 0;                // scaled game time since the scene system started
    double fixed_time = 0;          // game time of the latest fixed step
    double realtime = 0;            // unscaled seconds since the program started
    std::int64_t frame_count = 0;   // index of the current frame, from 1; frames begun so far
    bool in_fixed_step = false;
    bool deterministic = false;
    float fixed_frame_dt = 1.0f / 60.0f;  // every frame's duration in deterministic mode
};

// Read access for game code: the current engine's time.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float timeScale();
void setTimeScale(float scale);
double time();
double realtimeSinceStartup();
std::int64_t frameCount();
}  // namespace Time

}  // namespace st
