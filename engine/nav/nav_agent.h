#pragma once
// NavAgent: moves its object toward a destination every frame. On a baked navigation mesh it
// walks the mesh as part of the crowd; in a scene without one it walks straight. Arrival is for
// behaviours to decide: the agent only slows to a halt at the destination.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace st {

class NavAgent : public Component {
    ST_COMPONENT(NavAgent)
public:
    // Settable from scene data.
    float speed = 3.5f;          // units per second
    float acceleration = 8.0f;   // units per second squared
    float angularSpeed = 720.0f; // degrees per second when turning along the velocity
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;
    bool updateRotation = true;  // turn the object along its velocity
    bool isStopped = false;      // a stopped agent holds still and keeps its destination

    // Sets the destination (any time). False when the agent cannot take one now.
    bool SetDestination(const Vec3& destination);
    const Vec3& destination() const { return destination_; }
    bool hasDestination() const { return has_destination_; }
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    void ResetPath();
    // Moves the agent and its object at once.
    bool Warp(const Vec3& position);

    const Vec3& velocity() const { return velocity_; }
    bool hasPath() const { return has_destination_; }
    float remainingDistance() const;

    // Called by the navigation system each frame.
    void StepStraight(float dt);
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    Vec3 destination_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};
    bool has_destination_ = false;
};

}  // namespace st
