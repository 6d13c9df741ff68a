#pragma once
// Behaviour: the base of game logic classes. Override the entry points you need: the engine
// calls Update, LateUpdate and FixedUpdate only on classes that override them (declared with
// ST_COMPONENT).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace st {

class Behaviour : public Component {
public:
    static constexpr const char* StaticTypeName() { return "Behaviour"; }
    const char* TypeName() const override { return "Behaviour"; }
    bool WantsFrameSteps() const override { return true; }
    // A class without ST_COMPONENT of its own gets every entry point.
    std::uint8_t FramePhases() const override { return frame_phase::kAll; }

    // Entry points.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerOver() {}
    virtual void OnPointerExit() {}

    // Timed sequences. The sequence runs at once up to its first wait.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    // Delayed calls of a registered operation by name, after a delay in game seconds.
    void Invoke(std::string_view operation, float delay_seconds);
    void InvokeRepeating(std::string_view operation, float delay_seconds, float rate_seconds);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;

    // Per-frame rate: Update and LateUpdate run only every `frames`-th frame (1, the default:
    // every frame), Time::deltaTime during them being the game time since the behaviour's last
    // step, so timers that add it come out the same. Behaviours on the same interval are spread
    // over the frames. FixedUpdate is not affected. Below 1 writes an error and counts as 1.
    void SetUpdateInterval(int frames);
    int updateInterval() const { return int(update_interval_); }

private:
    friend class Engine;
    std::int32_t update_interval_ = 1;
    std::uint32_t interval_phase_ = 0;  // which frame of each interval it steps on
    std::int64_t stepped_frame_ = -1;   // frame of its last per-frame step (-1: none since it joined)
    double step_time_ = 0;              // game time of that step (kept while not every frame)
    float step_delta_ = 0;              // its deltaTime, when caught_up_
    bool caught_up_ = false;            // that step covered more than its frame
};

}  // namespace st
