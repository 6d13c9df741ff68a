/*
 * Passes a behaviour's sequence, delayed-call and step-rate requests to the engine running its
 * object's scene. The engine is looked up on each call; once the scene is torn down there is none,
 * so stops and invokes do nothing and a step rate is merely stored.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace st {
namespace {
Engine* EngineOf(const Behaviour& b) { return b.gameObject().scene().engine(); }
}  // namespace

SequenceId Behaviour::StartSequence(Sequence sequence) {
    Engine* engine = EngineOf(*this);
    if (!engine || !gameObject().activeInHierarchy()) {
        Log::Error(gameObject().Path() + " " + TypeName() +
                   ".StartSequence: the object is inactive, the sequence does not start");
        // Returning here destroys the coroutine before any of its body has run.
        return 0;
    }
    return engine->StartSequence(*this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceId id) {
    if (Engine* e = EngineOf(*this)) e->StopSequence(id);
}

void Behaviour::StopAllSequences() {
    if (Engine* e = EngineOf(*this)) e->StopSequences(*this);
}

void Behaviour::Invoke(std::string_view op, float delay) {
    if (Engine* e = EngineOf(*this)) e->Invoke(*this, op, delay, -1);
}

void Behaviour::InvokeRepeating(std::string_view op, float delay, float rate) {
    // The engine repeats only rates above zero, so 0 becomes 0.0001; an entry still fires at most
    // once per frame.
    if (Engine* e = EngineOf(*this)) e->Invoke(*this, op, delay, rate > 0 ? rate : 0.0001f);
}

void Behaviour::CancelInvoke(std::string_view op) {
    if (Engine* e = EngineOf(*this)) e->CancelInvoke(*this, op);
}

void Behaviour::CancelInvoke() { CancelInvoke(std::string_view{}); }

void Behaviour::SetUpdateInterval(int frames) {
    if (frames < 1) {
        Log::Error(gameObject().Path() + " " + TypeName() + ".SetUpdateInterval: " + std::to_string(frames) +
                   " frames is not a rate; stepping every frame");
        frames = 1;
    }
    // Repeating the same rate must not reach the engine, which would assign a new phase and could
    // move the next step.
    if (frames == update_interval_) return;
    if (Engine* e = EngineOf(*this)) e->SetUpdateInterval(*this, frames);
    else update_interval_ = frames;
}

bool Behaviour::IsInvoking(std::string_view op) const {
    Engine* e = EngineOf(*this);
    return e && e->IsInvoking(*this, op);
}

}  // namespace st
