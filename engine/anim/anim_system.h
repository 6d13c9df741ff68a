#pragma once
// Advances the enabled Animators once per frame, after the per-frame steps.
//  - Near: inside the engine's detail area (or all of them, when there is none), every frame by
//    the frame's time.
//  - Far: outside it, every kFarInterval-th frame by the time since their last advance, a slice
//    of them each frame.
//  - Resting: far ones whose state depends on time alone (no fade runs, no transitions declared)
//    are not advanced at all. Whoever reads or changes one (the renderer's pose, a Play) first
//    brings it up to the last frame, so what it shows is what advancing would have shown; a
//    rotation looks at kRestCheckInterval-th of them a frame and wakes those the area reached.
// An animator leaves or joins the near ones when it is advanced (or checked, when resting).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

namespace st {

class Animator;

class AnimSystem : public EngineSystem {
public:
    static constexpr int kFarInterval = 4;
    static constexpr int kRestCheckInterval = 32;

    explicit AnimSystem(Engine& engine) : engine_(engine), synced_time_(engine.time().time) {}
    void Register(Animator& a);
    void Unregister(Animator& a);
    void OnAfterUpdate(float dt) override;
    void OnSceneUnloading(Scene&) override;

    // Brings a far or resting animator's state up to the last frame (before it is read, played or
    // faded from outside, so its pending time goes to the state it was in), and after a change
    // from outside puts it where it belongs now.
    void CatchUp(Animator& a);
    void Changed(Animator& a);

    std::size_t size() const;                                   // registered animators
    std::size_t NearCount() const { return lists_[0].size(); }  // advancing every frame
    std::size_t RestingCount() const;
    bool IsNear(const Animator& a) const;
    bool IsResting(const Animator& a) const;

private:
    // List 0: near, every frame. Lists 1..kFarInterval: far, one of them a frame. The rest:
    // resting, one of them looked at a frame.
    static constexpr std::size_t kFirstRest = 1 + std::size_t(kFarInterval);
    static constexpr std::size_t kLists = kFirstRest + std::size_t(kRestCheckInterval);
    void Move(Animator& a, std::size_t list);
    void Remove(Animator& a);
    void Append(Animator& a, std::size_t list);
    // Where a far animator goes after its advance: resting when time alone moves it.
    void MoveFar(Animator& a);

    Engine& engine_;
    std::array<std::vector<Animator*>, kLists> lists_;
    std::size_t next_far_list_ = 1;  // far animators are dealt to the lists in turn
    std::size_t next_rest_list_ = kFirstRest;
    double synced_time_;  // the game time every advancing animator has reached
};

}  // namespace st
