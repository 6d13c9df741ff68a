/*
 * Builds collider descriptions in one call and turns trigger events into text, so that tests can
 * state a scene and its expected events in a few lines. The builders only fill a ColliderDesc;
 * nothing exists until a test passes it to the world.
 */
#pragma once
// Small builders and printers shared by the physics tests.
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_world.h"

namespace st::physics::test {

// Takes half extents, so {1, 1, 1} is a cube 2 on a side. The default is a solid static box.
inline ColliderDesc Box(const glm::vec3& position, const glm::vec3& half, BodyKind kind = BodyKind::Static,
                        bool trigger = false, std::uint64_t user = 0) {
    ColliderDesc d;
    d.shape = ShapeDesc::MakeBox(half);
    d.position = position;
    d.kind = kind;
    d.is_trigger = trigger;
    d.user = user;
    return d;
}

// Unlike Box, this defaults to a kinematic trigger, so a solid sphere must pass false.
inline ColliderDesc Sphere(const glm::vec3& position, float radius, BodyKind kind = BodyKind::Kinematic,
                           bool trigger = true, std::uint64_t user = 0) {
    ColliderDesc d;
    d.shape = ShapeDesc::MakeSphere(radius);
    d.position = position;
    d.kind = kind;
    d.is_trigger = trigger;
    d.user = user;
    return d;
}

// Events as "user>user phase" lines, so a failing comparison shows what happened.
inline std::vector<std::string> Describe(const std::vector<TriggerEvent>& events) {
    std::vector<std::string> out;
    for (const TriggerEvent& e : events) {
        // Any phase other than Enter and Stay prints as "exit".
        const char* phase = e.phase == TriggerPhase::Enter ? "enter" : e.phase == TriggerPhase::Stay ? "stay" : "exit";
        out.push_back(std::to_string(e.collider_user) + ">" + std::to_string(e.other_user) + " " + phase);
    }
    return out;
}

// A positive angle turns +x towards +y.
inline glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

}  // namespace st::physics::test
