#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/registry.h"

namespace st {

bool NavAgent::SetDestination(const Vec3& d) {
    destination_ = d;
    has_destination_ = true;
    return true;
}

void NavAgent::ResetPath() {
    has_destination_ = false;
    velocity_ = Vec3(0);
}

bool NavAgent::Warp(const Vec3& position) {
    transform().SetPosition(position);
    velocity_ = Vec3(0);
    return true;
}

float NavAgent::remainingDistance() const {
    if (!has_destination_) return 0;
    return glm::length(destination_ - transform().position());
}

void NavAgent::StepStraight(float dt) {
    if (dt <= 0) return;
    const Vec3 pos = transform().position();
    const Vec3 to = destination_ - pos;
    const float dist = glm::length(to);
    if (!has_destination_ || isStopped || dist <= std::max(stoppingDistance, 1e-4f)) {
        velocity_ = Vec3(0);
        return;
    }
    // Accelerate toward the speed, and brake so as to halt at the destination.
    const float braking = std::sqrt(2.0f * std::max(acceleration, 0.01f) * dist);
    const float target_speed = std::min(speed, braking);
    const float current = glm::length(velocity_);
    const float next_speed = current < target_speed ? std::min(target_speed, current + acceleration * dt) : target_speed;
    const Vec3 dir = to / dist;
    velocity_ = dir * next_speed;
    const float step = std::min(dist, next_speed * dt);
    transform().SetPosition(pos + dir * step);
    if (updateRotation && (dir.x * dir.x + dir.z * dir.z) > 1e-8f) {
        const Quat want = LookRotation(Vec3(dir.x, 0, dir.z));
        const Quat have = transform().rotation();
        const float angle = glm::degrees(glm::angle(glm::inverse(have) * want));
        const float max_turn = angularSpeed * dt;
        transform().SetRotation(angle <= max_turn || angle < 1e-3f ? want : glm::slerp(have, want, max_turn / angle));
    }
}

void NavAgent::OnEnable() {
    if (Engine* e = gameObject().scene().engine()) e->System<NavSystem>().Register(*this);
}

void NavAgent::OnDisable() {
    velocity_ = Vec3(0);
    if (Engine* e = gameObject().scene().engine()) e->System<NavSystem>().Unregister(*this);
}

void NavSystem::Register(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavSystem::Unregister(NavAgent& agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavSystem::OnAfterUpdate(float dt) {
    for (NavAgent* a : agents_) engine_.Guard(*a, "navigate", [&] { a->StepStraight(dt); });
}

ST_REGISTER(NavAgent) {
    c.Field("speed", &NavAgent::speed);
    c.Field("acceleration", &NavAgent::acceleration);
    c.Field("angularSpeed", &NavAgent::angularSpeed);
    c.Field("radius", &NavAgent::radius);
    c.Field("height", &NavAgent::height);
    c.Field("stoppingDistance", &NavAgent::stoppingDistance);
    c.Field("updateRotation", &NavAgent::updateRotation);
    c.Field("isStopped", &NavAgent::isStopped);
    c.Op("Stop", &NavAgent::Stop);
    c.Op("Resume", &NavAgent::Resume);
    c.Op("ResetPath", &NavAgent::ResetPath);
}

}  // namespace st
