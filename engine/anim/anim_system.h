#pragma once
// Advances the enabled Animators once per frame, after the per-frame steps. Animators inside the
// engine's detail area (or all of them, when there is none) advance every frame by the frame's
// time. Those outside advance every kFarInterval-th frame by the time since their last advance,
// a slice of them each frame, so a frame costs the near ones and a fraction of the far ones; a
// far animator that comes into the area advances every frame from then on. Whether an animator
// is near is checked when it advances.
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

    explicit AnimSystem(Engine& engine) : engine_(engine) {}
    void Register(Animator& a);
    void Unregister(Animator& a);
    void OnAfterUpdate(float dt) override;
    void OnSceneUnloading(Scene&) override;

    // Brings a far animator's state up to now (before it is played or faded from outside, so its
    // pending time goes to the state it was in).
    void CatchUp(Animator& a);

    std::size_t size() const;                                // registered animators
    std::size_t NearCount() const { return lists_[0].size(); }  // advancing every frame
    bool IsNear(const Animator& a) const;

private:
    // List 0: near, every frame. Lists 1..kFarInterval: far, one of them a frame.
    static constexpr std::size_t kLists = 1 + std::size_t(kFarInterval);
    void Move(Animator& a, std::size_t list);
    void Remove(Animator& a);
    void Append(Animator& a, std::size_t list);

    Engine& engine_;
    std::array<std::vector<Animator*>, kLists> lists_;
    std::size_t next_far_list_ = 1;  // far animators are dealt to the lists in turn
};

}  // namespace st
