#pragma once
// NavAgent: moves its object toward a destination every frame. In a scene with NavGeometry it
// walks the baked navigation mesh as a member of the NavSystem's crowd (paths around obstacles,
// local avoidance between agents); in a scene without any it walks in a straight line. Arrival
// is for behaviours to decide: the agent only slows to a halt at the destination.
//
// On the mesh: the agent joins the crowd when it is enabled and leaves when disabled, keeping
// its destination for when it comes back. Each frame the system hands it the fields set since
// (speed, acceleration, isStopped), steps the crowd, writes the crowd position into the transform
// and, with updateRotation, turns it along the velocity. A position set on the transform by hand
// (a snap, a teleport) moves the agent there as Warp does. radius and height are read when it
// joins. An agent placed away from the mesh stays where it is until its transform is moved near
// the mesh.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/agent_id.h"

namespace st {

class NavSystem;

// The rotation about +Y that turns +Z onto the horizontal part of `direction` (not zero there).
Quat YawToward(const Vec3& direction);

class NavAgent : public Component {
    ST_COMPONENT(NavAgent)
public:
    // Settable from scene data.
    float speed = 3.5f;          // units per second
    float acceleration = 8.0f;   // units per second squared
    float angularSpeed = 720.0f; // degrees per second when turning along the velocity
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;  // the straight-line walk halts this far from the destination
    bool updateRotation = true;  // turn the object along its velocity
    bool isStopped = false;      // a stopped agent holds still and keeps its destination

    // Sets the destination (any time; kept while the agent is disabled). On the mesh a point off
    // it leads to its nearest mesh point, an unreachable one to the closest point the path
    // reaches. Setting the point it already has keeps the current plan. False for a point that
    // is not finite, or when the agent is off the mesh now (the destination is kept for when it
    // gets on).
    bool SetDestination(const Vec3& destination);
    const Vec3& destination() const { return destination_; }
    bool hasDestination() const { return has_destination_; }
    void Stop();
    void Resume();
    void ResetPath();
    // Moves the agent and its object at once, keeping the destination. On the mesh the object
    // lands on the mesh point nearest `position`; false (nothing moved) when no mesh is near.
    bool Warp(const Vec3& position);

    const Vec3& velocity() const { return velocity_; }
    // On the mesh: true while a planned path is followed (not yet in the frame the destination
    // is set). Straight: true with a destination.
    bool hasPath() const;
    // Along the path; 0 without a destination; on the mesh, infinity until the path is planned.
    float remainingDistance() const;

    // Called by the navigation system each frame in scenes without a mesh.
    void StepStraight(float dt);
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    // Turns toward the horizontal part of `direction` at angularSpeed.
    void TurnAlong(const Vec3& direction, float dt);

    // Crowd membership, kept by the NavSystem. What its per-frame loops read and write comes
    // first, next to the fields above, so that a visit touches as few cache lines as it can.
    nav::AgentId crowd_id_;
    float applied_speed_ = 0.0f;
    float applied_acceleration_ = 0.0f;
    bool applied_stopped_ = false;
    // After a position set by hand (a snap onto a seat) the object stays exactly there, though
    // the crowd agent stands on the nearest mesh point, until the crowd moves the agent on.
    bool holding_hand_position_ = false;
    bool has_destination_ = false;
    std::uint64_t synced_version_ = 0;  // transform version after the system last wrote it
    double written_at_ = 0.0;  // the system's clock when it last moved the object (turns catch up)
    Vec3 velocity_{0, 0, 0};
    Vec3 synced_position_{0, 0, 0};     // the position it wrote
    Vec3 held_crowd_position_{0, 0, 0};
    Vec3 destination_{0, 0, 0};
    NavSystem* system_ = nullptr;
    bool off_mesh_ = false;               // the last join failed: no mesh near the object
    std::uint64_t off_mesh_version_ = 0;  // transform version at that failure
    int waiting_index_ = -1;   // in the system's list of agents waiting to get on the mesh
};

}  // namespace st
