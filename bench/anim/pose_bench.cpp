// Per-frame cost of posing a crowd: 300 humanoids evaluated into one caller-owned buffer, as a
// renderer would before instancing them; a quarter of them are mid cross-fade.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/anim_state_machine.h"
#include "engine/anim/humanoid_pose.h"
#include "engine/anim/quadruped_pose.h"

namespace {

constexpr int kCrowd = 300;

// Builds the same crowd on each call, so the benchmarks that use it start from equal states. Clips
// are dealt out in turn by index, wrapping at the end of the list.
std::vector<st::AnimStateMachine> MakeCrowd() {
    const auto clips = st::HumanoidClipDefaults();
    const st::AnimMachineDesc desc = st::MachineDescFromClips(clips, "Idle");
    std::vector<st::AnimStateMachine> crowd(kCrowd);
    for (int i = 0; i < kCrowd; ++i) {
        crowd[static_cast<std::size_t>(i)].Load(desc);
        crowd[static_cast<std::size_t>(i)].Play(clips[static_cast<std::size_t>(i) % clips.size()].name, 0.01f * static_cast<float>(i));
        // Every fourth machine, 75 of the 300, also fades to the clip seven places further on:
        // machine 4 starts on clip 4 and heads for clip 11, both modulo the list's size. The huge
        // duration keeps the fade under way while it is measured.
        if (i % 4 == 0) crowd[static_cast<std::size_t>(i)].CrossFade(clips[static_cast<std::size_t>(i + 7) % clips.size()].name, 1.0e6f);
    }
    return crowd;
}

void BM_PoseHumanoidCrowd(benchmark::State& state) {
    std::vector<st::AnimStateMachine> crowd = MakeCrowd();
    // One step outside the timed loop moves the machines off their starting state; the loop then
    // poses the same inputs on each pass.
    for (auto& machine : crowd) machine.Update(0.3f);
    std::vector<st::AnimPoseInput> inputs;
    for (const auto& machine : crowd) inputs.push_back(machine.PoseInput());
    // Each humanoid owns a fixed slice of kHumanoidMaxParts, so number 2 starts at twice that
    // offset and slices cannot overlap, however many parts each one fills. Allocated once, so the
    // timing holds no allocation.
    std::vector<st::PosePart> parts(kCrowd * st::kHumanoidMaxParts);
    for (auto _ : state) {
        std::size_t written = 0;
        for (int i = 0; i < kCrowd; ++i) {
            written += st::EvaluateHumanoidPose(
                inputs[static_cast<std::size_t>(i)],
                std::span(parts).subspan(static_cast<std::size_t>(i) * st::kHumanoidMaxParts, st::kHumanoidMaxParts));
        }
        benchmark::DoNotOptimize(written);
        benchmark::ClobberMemory();
    }
    state.counters["humanoids"] = kCrowd;
}
BENCHMARK(BM_PoseHumanoidCrowd)->Unit(benchmark::kMicrosecond);

// The controller side of the same frame: advance 300 machines and read their pose inputs.
void BM_UpdateControllerCrowd(benchmark::State& state) {
    std::vector<st::AnimStateMachine> crowd = MakeCrowd();
    std::vector<st::AnimPoseInput> inputs(kCrowd);
    for (auto _ : state) {
        for (int i = 0; i < kCrowd; ++i) {
            // Machines advance inside the timed loop and keep their state from one pass to the
            // next, unlike in the posing benchmark above.
            crowd[static_cast<std::size_t>(i)].Update(1.0f / 60.0f);
            inputs[static_cast<std::size_t>(i)] = crowd[static_cast<std::size_t>(i)].PoseInput();
        }
        benchmark::DoNotOptimize(inputs.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateControllerCrowd)->Unit(benchmark::kMicrosecond);

// Poses come straight from a clip name and a time, with no state machine, and building that input
// is part of the measured cost.
void BM_PoseQuadrupedCrowd(benchmark::State& state) {
    const auto clips = st::QuadrupedClipDefaults();
    std::vector<st::PosePart> parts(kCrowd * st::kQuadrupedMaxParts);
    for (auto _ : state) {
        std::size_t written = 0;
        for (int i = 0; i < kCrowd; ++i) {
            const auto& clip = clips[static_cast<std::size_t>(i) % clips.size()];
            written += st::EvaluateQuadrupedPose(
                st::SingleStatePose(clip.name, 0.003f * static_cast<float>(i)),
                std::span(parts).subspan(static_cast<std::size_t>(i) * st::kQuadrupedMaxParts, st::kQuadrupedMaxParts));
        }
        benchmark::DoNotOptimize(written);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PoseQuadrupedCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
