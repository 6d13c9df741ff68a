#pragma once
// Agents walking a NavMesh together, on DetourCrowd: each has a destination it can be given at
// any time, a speed and an acceleration, can be stopped and resumed, warped, and steers around
// the others (local avoidance). Arrival is the caller's business: an agent that reaches its
// destination simply stands there.
//
// Paths: destinations are planned by this crowd's own A* planner, a fixed number of iterations
// per Update, and handed to DetourCrowd in corridor pieces of up to 256 polygons (the most a
// dtCrowd corridor holds) as the agent walks, so paths can cross a whole town.
//
// Capacity: dtCrowd holds the agents in full detail only (see SetDetailArea); the others are in
// records of the crowd's own, which dtCrowd's passes never visit. dtCrowd's size is fixed when it
// is made: this crowd starts with settings.initial_capacity slots and, when full, builds a dtCrowd
// twice as large and moves its agents over with their positions, velocities and paths (Reserve
// does it ahead of time); one left under a quarter full by agents leaving the detail area shrinks
// to twice their number (not below initial_capacity). The ceiling of agents in all is max_agents,
// at most kMaxAgents (ids number the slots in 16 bits); of those at most kMaxDetailedAgents in
// full detail at once: dtCrowd's proximity grid numbers its entries in 16 bits and holds four per
// agent (an agent that would enter the area beyond it walks on its own).
//
// Ids: every call takes an AgentId; an unknown or removed one is reported (false or nullopt and
// one line on the error channel), never followed. Main-thread object; the NavMesh it was made
// from must outlive it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/agent_id.h"
#include "engine/nav/navmesh.h"

namespace st::nav {

// Obstacle avoidance sampling presets (velocity samples per agent and update: about 11, 22, 45, 66).
enum class AvoidanceQuality : std::uint8_t { Low, Medium, Good, High };

struct AgentParams {
    float radius = 0.3f;
    float height = 1.8f;
    float speed = 3.5f;          // units per second
    float acceleration = 8.0f;   // units per second squared
    bool avoidance = true;       // steer around other agents and keep apart from them
    AvoidanceQuality avoidance_quality = AvoidanceQuality::Medium;
    float separation_weight = 2.0f;
};

// How often agents outside the detail area take a step: every `interval` updates while they are
// within `out_to_radii` detail radii of the area's centre (across x and z).
struct CoarseStepBand {
    float out_to_radii;
    int interval;
};

struct NavCrowdSettings {
    int initial_capacity = 64;
    int max_agents = 65535;  // in all, at most kMaxAgents
    float max_agent_radius = 0.6f;  // sizes dtCrowd's neighbour grid
    int path_iterations_per_update = 4096;  // A* iterations the planner may spend per Update
    // How much the planner's A* trusts the straight-line distance to the destination: 1 (the
    // default) finds the shortest paths; 1.5 plans about four times as many paths per budget
    // in a town of streets (many routes of about the same length), paths about 3 % longer on
    // average and never more than 1.5 times the shortest. In [1, 4]. Not the default yet: the
    // persons of the game scene would get their first paths at other times than they do now.
    float path_heuristic_weight = 1.0f;
    glm::vec3 placement_extent{1.0f, 2.0f, 1.0f};  // how far Add and Warp look for the mesh
    // Far agents step less often the further they are: every other update (30 steps a second
    // at 60 frames) out to two radii, where a player's view usually turns to fog; every 4 out
    // to four radii and every 8 beyond, where a person is a few pixels tall. Each step covers
    // the time since the agent's last, so the pace stays the same. Bands in increasing order of
    // distance, intervals in [1, kMaxStepInterval] and not decreasing; no bands: every far agent
    // steps every coarse_outer_interval updates.
    std::vector<CoarseStepBand> coarse_bands{{2.0f, 2}, {4.0f, 4}};
    int coarse_outer_interval = 8;  // beyond the last band
};

class NavCrowd {
public:
    static constexpr int kMaxAgents = 65535;
    static constexpr int kMaxDetailedAgents = 16383;
    static constexpr int kMaxStepInterval = 64;

    // Returns null with *error when the crowd cannot be set up (bad settings, no memory).
    static std::unique_ptr<NavCrowd> Create(const NavMesh& mesh, const NavCrowdSettings& settings,
                                            std::string* error);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places an agent on the mesh point nearest `position`. Returns an invalid id (and logs) when
    // the mesh is not within settings.placement_extent, the parameters are invalid or the crowd
    // is at max_agents.
    AgentId Add(const glm::vec3& position, const AgentParams& params);
    bool Remove(AgentId id);
    bool Contains(AgentId id) const;

    // Plans a path to `destination`; the agent keeps its current course until the plan is ready
    // (usually the next Update). A destination off the mesh is replaced by the nearest mesh point;
    // an unreachable one by the closest point the path can reach. A stopped agent stays stopped.
    bool SetDestination(AgentId id, const glm::vec3& destination);
    // Forgets the destination; the agent slows down and stands.
    bool ClearDestination(AgentId id);
    bool SetSpeed(AgentId id, float speed);
    bool SetAcceleration(AgentId id, float acceleration);
    // A stopped agent stands still at once (other agents do not push it) and keeps its
    // destination and path; Resume continues toward it.
    bool Stop(AgentId id);
    bool Resume(AgentId id);
    // Moves the agent to the mesh point nearest `position` with zero velocity; a destination it
    // had is kept and planned again from there. False (agent unmoved) when no mesh is near.
    bool Warp(AgentId id, const glm::vec3& position);

    std::optional<glm::vec3> Position(AgentId id) const;
    std::optional<glm::vec3> Velocity(AgentId id) const;
    // Whether the last Update changed the agent's position or velocity: false for a stopped
    // agent, one standing at the end of its path outside the detail area, and one that the
    // coarse walk did not step in that update.
    std::optional<bool> Moved(AgentId id) const;
    // True while the agent follows a planned path (complete or partial), stopped or not.
    std::optional<bool> HasPath(AgentId id) const;
    std::optional<bool> IsStopped(AgentId id) const;
    // Along the path to its end; 0 without a destination, infinity while the path is being
    // planned or when the destination has no mesh near it.
    std::optional<float> RemainingDistance(AgentId id) const;

    // The agents the next Update steps: every one in full detail and the far ones whose step
    // falls in it. What their callers set (speed, acceleration, a stop, a warp) must reach them
    // before that Update; the others' inputs may wait for their own step. The list holds until
    // that Update (an agent added meanwhile is stepped in full detail; a removed one drops out).
    const std::vector<AgentId>& Due();
    // The agents the last Update moved, with where it left them and their velocity.
    struct Motion {
        AgentId id;
        glm::vec3 position;
        glm::vec3 velocity;
    };
    const std::vector<Motion>& MovedAgents() const;

    // Plans waiting paths (within the iteration budget) and moves every agent by dt seconds
    // (the far ones in their steps). A dt that is not positive and finite (a paused frame)
    // changes nothing.
    void Update(float dt);

    // Level of detail for large crowds: only agents within `radius` of `center` (across x and z;
    // where the player watches) walk as dtCrowd agents. The others follow their paths on their
    // own, straight from corner to corner at their speed (reached at their acceleration), without
    // avoiding each other, the next corners looked up only when they have passed the ones they
    // had, one step every few updates (settings.coarse_bands): many times cheaper. A radius that
    // is not positive and finite (the default) keeps every agent in full detail.
    void SetDetailArea(const glm::vec3& center, float radius);

    // Grows the crowd now so that `count` agents fit without a move during play.
    bool Reserve(int count);
    void SetPathIterationsPerUpdate(int iterations);

    int size() const;
    int capacity() const;  // dtCrowd's: agents in full detail that fit without growing it
    std::size_t pending_plans() const;

private:
    class Impl;
    explicit NavCrowd(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace st::nav
