#pragma once
// A deterministic engine with one physics step per frame, and a behaviour that writes every
// trigger and pointer callback it gets to a shared log ("Sensor enter Box").
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_system.h"

namespace st::test {

class CallLog : public Behaviour {
    ST_COMPONENT(CallLog)
public:
    explicit CallLog(std::vector<std::string>& out) : out_(&out) {}
    void OnTriggerEnter(Collider& other) override { Write("enter " + other.name()); }
    void OnTriggerStay(Collider& other) override { Write("stay " + other.name()); }
    void OnTriggerExit(Collider& other) override { Write("exit " + other.name()); }
    void OnPointerEnter() override { Write("pointer-enter"); }
    void OnPointerOver() override { Write("pointer-over"); }
    void OnPointerExit() override { Write("pointer-exit"); }

private:
    void Write(const std::string& what) { out_->push_back(name() + " " + what); }
    std::vector<std::string>* out_;
};

class PhysicsComponents : public ::testing::Test {
public:
    static constexpr float kDt = 0.02f;

    static EngineConfig OneStepPerFrame() {
        EngineConfig c;
        c.deterministic = true;
        c.fixed_frame_dt = kDt;
        c.fixed_delta_time = kDt;
        return c;
    }

    GameObject& Object(const std::string& name, const Vec3& position, GameObject* parent = nullptr) {
        GameObject& o = engine.scene().CreateObject(name, parent);
        o.transform().SetPosition(position);
        return o;
    }

    // A static floor box whose top is at y = 0.
    GameObject& Floor() {
        GameObject& o = Object("Floor", {0, -0.5f, 0});
        auto& box = o.AddComponent<BoxCollider>();
        box.size = {100, 1, 100};
        box.isStatic = true;
        return o;
    }

    GameObject& StaticBox(const std::string& name, const Vec3& position, const Vec3& size) {
        GameObject& o = Object(name, position);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isStatic = true;
        return o;
    }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }

    // Returns the log so far and clears it.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    Engine engine{OneStepPerFrame()};
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

}  // namespace st::test
