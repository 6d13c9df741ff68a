#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/registry.h"

namespace st {
namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// The yaw about +Y by the angle a from +Z to the direction (x, z) is the quaternion
// (cos a/2, 0, sin a/2, 0), proportional to (|d| + z, 0, x, 0) by the half-angle identities:
// a square root instead of atan2, sin and cos, for thousands of walkers a frame. Facing -Z
// that sum cancels out, so there the equal (x, 0, |d| - z, 0) is used: the same rotation
// (possibly its quaternion's negative).
Quat YawToward(const Vec3& direction) {
    const float x = direction.x, z = direction.z;
    const float length = std::sqrt(x * x + z * z);
    const float w = z >= 0.0f ? length + z : x;
    const float y = z >= 0.0f ? x : length - z;
    const float norm = std::sqrt(w * w + y * y);
    return Quat(w / norm, 0.0f, y / norm, 0.0f);
}

bool NavAgent::SetDestination(const Vec3& d) {
    if (!Finite(d)) {
        Log::Error("NavAgent on " + gameObject().Path() + ": SetDestination: the destination is not finite");
        return false;
    }
    // Behaviours that follow something set it every frame: the same point keeps the plan.
    const bool same = has_destination_ && d == destination_;
    destination_ = d;
    has_destination_ = true;
    if (system_ && system_->hasNavMesh()) return (same && system_->OnMesh(*this)) || system_->SetDestination(*this);
    return true;
}

void NavAgent::Stop() {
    isStopped = true;
    if (system_) system_->ApplyStopped(*this);
}

void NavAgent::Resume() {
    isStopped = false;
    if (system_) system_->ApplyStopped(*this);
}

void NavAgent::ResetPath() {
    has_destination_ = false;
    velocity_ = Vec3(0);
    if (system_) system_->ClearDestination(*this);
}

bool NavAgent::Warp(const Vec3& position) {
    if (!Finite(position)) {
        Log::Error("NavAgent on " + gameObject().Path() + ": Warp: the position is not finite");
        return false;
    }
    if (system_ && system_->hasNavMesh()) return system_->Warp(*this, position);
    transform().SetPosition(position);
    velocity_ = Vec3(0);
    return true;
}

bool NavAgent::hasPath() const {
    if (system_ && system_->hasNavMesh()) return system_->HasPath(*this);
    return has_destination_;
}

float NavAgent::remainingDistance() const {
    if (system_ && system_->hasNavMesh()) return system_->RemainingDistance(*this);
    if (!has_destination_) return 0;
    return glm::length(destination_ - transform().position());
}

void NavAgent::TurnAlong(const Vec3& direction, float dt) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-8f || !(dt > 0)) return;
    const Quat want = YawToward(direction);
    const Quat have = transform().rotation();
    const float cos_half = std::min(1.0f, std::abs(glm::dot(have, want)));
    if (cos_half > 1.0f - 1e-7f) return;  // already facing that way
    const float angle = glm::degrees(2.0f * std::acos(cos_half));
    const float max_turn = angularSpeed * dt;
    transform().SetRotation(angle <= max_turn ? want : glm::slerp(have, want, max_turn / angle));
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
    if (updateRotation) TurnAlong(dir, dt);
}

void NavAgent::OnEnable() {
    if (Engine* e = gameObject().scene().engine()) e->System<NavSystem>().Register(*this);
}

void NavAgent::OnDisable() {
    velocity_ = Vec3(0);
    if (system_) system_->Unregister(*this);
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
