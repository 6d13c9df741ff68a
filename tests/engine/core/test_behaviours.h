/*
 * Gives the engine tests a behaviour that logs its hooks and a configuration with a fixed frame
 * time. Recorder appends label and hook name to the one list behind Calls(), so the order across
 * several objects can be compared, while the per-frame hooks only raise counters on the instance.
 * The list outlives a single test and has to be cleared between them.
 */
#pragma once
// Small behaviours that record what the engine calls on them.
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace st::test {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public Behaviour {
    ST_COMPONENT(Recorder)
public:
    explicit Recorder(std::string label = "r", int order = 0) : label_(std::move(label)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void Awake() override { Calls().push_back(label_ + ".Awake"); }
    void OnEnable() override { Calls().push_back(label_ + ".OnEnable"); }
    void OnDisable() override { Calls().push_back(label_ + ".OnDisable"); }
    void Start() override { Calls().push_back(label_ + ".Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed_updates; }
    void LateUpdate() override { ++late_updates; }
    void OnDestroy() override { Calls().push_back(label_ + ".OnDestroy"); }
    int updates = 0, fixed_updates = 0, late_updates = 0;

private:
    std::string label_;
    int order_;
};

inline EngineConfig Deterministic(float dt = 1.0f / 60.0f) {
    EngineConfig c;
    c.deterministic = true;
    c.fixed_frame_dt = dt;
    return c;
}

}  // namespace st::test
