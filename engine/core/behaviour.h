#pragma once
// Behaviour: the base of game logic classes. Override the entry points you need.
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
};

}  // namespace st
