#include "engine/nav/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>

#include <glm/vec2.hpp>

#include "engine/core/log.h"
#include "engine/nav/detour_util.h"
#include "engine/nav/path_planner.h"

namespace st::nav {
namespace {

constexpr int kCorridorPolygons = 255;  // dtCrowd corridors hold 256; setCorridor takes fewer
constexpr int kExtendBelow = 32;        // top up a corridor when fewer polygons are left
constexpr int kPlannerNodes = 65535;    // Detour's node pool maximum: whole-town searches
constexpr int kLocalQueryNodes = 512;
constexpr int kMaxPathResult = 256;  // dtCrowd's corridor size, also for the far agents' own
constexpr int kFarChunk = 64;        // far records are allocated this many at a time
// Corner look-ups one far agent may make within one step (each passes at least one corner).
constexpr int kMaxLookUpsPerStep = 8;
constexpr std::size_t kFetchAhead = 4;  // far agents whose records are fetched ahead of their step

struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdDeleter>;

enum class Route : std::uint8_t {
    None,     // no destination
    Pending,  // waiting for the planner
    Ready,    // following a planned path
    NoMesh,   // the destination has no mesh near it
};

struct Slot {
    bool used = false;
    std::uint16_t generation = 1;
    int crowd_index = -1;  // in dtCrowd (in full detail), or
    int far_index = -1;    // in the crowd's own records (outside the detail area)
    AgentParams params;
    bool stopped = false;
    glm::vec3 hold{0.0f};
    bool has_destination = false;
    glm::vec3 destination{0.0f};
    std::uint32_t ticket = 0;
    Route route = Route::None;
    PathStatus path_status = PathStatus::None;
    glm::vec3 path_end{0.0f};
    std::vector<dtPolyRef> tail;  // planned polygons beyond the corridor
    dtPolyRef corridor_last = 0;  // the corridor's last polygon when it was handed over
    bool coarse = false;          // outside the detail area in this update
    // The coarse walk's state: the corner it heads for among the agent's corners, whether the
    // corridor's position is the agent's (it lags behind at the last corner passed while the
    // agent walks a leg), and whether it stands at the end of its corridor.
    std::uint8_t next_corner = 0;
    bool on_surface = true;
    bool at_end = false;
    double stepped_at = 0.0;  // the crowd's clock at its last coarse step (or a resume or warp)
    std::uint32_t moved_in = 0;  // the last update that changed its position or velocity
};

// What each update's sorting reads of every slot, apart from the slots' large records so that
// it walks a small array: the slot's id, where its agent is kept, and on which side of the
// detail area's radius it was.
struct SlotState {
    int far_index = -1;  // Slot::far_index
    std::uint16_t generation = 1;
    bool used = false;
    bool coarse = false;  // Slot::coarse
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string IdText(AgentId id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", id.value);
    return text;
}

std::string PointText(const glm::vec3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(p.x), double(p.y), double(p.z));
    return text;
}

std::string CheckParams(const AgentParams& p) {
    if (!std::isfinite(p.radius) || p.radius <= 0.0f) return "radius must be > 0";
    if (!std::isfinite(p.height) || p.height <= 0.0f) return "height must be > 0";
    if (!std::isfinite(p.speed) || p.speed < 0.0f) return "speed must be >= 0";
    if (!std::isfinite(p.acceleration) || p.acceleration < 0.0f) return "acceleration must be >= 0";
    if (!std::isfinite(p.separation_weight) || p.separation_weight < 0.0f) return "separation_weight must be >= 0";
    if (static_cast<int>(p.avoidance_quality) > static_cast<int>(AvoidanceQuality::High))
        return "unknown avoidance quality";
    return {};
}

std::string CheckBands(const NavCrowdSettings& s) {
    auto interval_ok = [](int i) { return i >= 1 && i <= NavCrowd::kMaxStepInterval; };
    const std::string range = "[1, " + std::to_string(NavCrowd::kMaxStepInterval) + "]";
    float last_radii = 0.0f;
    int last_interval = 1;
    for (const CoarseStepBand& band : s.coarse_bands) {
        if (!std::isfinite(band.out_to_radii) || band.out_to_radii <= last_radii)
            return "coarse_bands must reach out further one after another (radii > 0, increasing)";
        if (!interval_ok(band.interval) || band.interval < last_interval)
            return "coarse_bands intervals must be in " + range + " and not decrease";
        last_radii = band.out_to_radii;
        last_interval = band.interval;
    }
    if (!interval_ok(s.coarse_outer_interval) || s.coarse_outer_interval < last_interval)
        return "coarse_outer_interval must be in " + range + " and not below the bands' intervals";
    return {};
}

dtCrowdAgentParams ToCrowdParams(const AgentParams& p, bool stopped) {
    dtCrowdAgentParams out{};
    out.radius = p.radius;
    out.height = p.height;
    out.maxAcceleration = p.acceleration;
    out.maxSpeed = stopped ? 0.0f : p.speed;
    out.collisionQueryRange = p.radius * 12.0f;
    out.pathOptimizationRange = p.radius * 30.0f;
    out.separationWeight = p.separation_weight;
    out.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // A stopped agent plans no velocity: it must not drift to make room for others.
    if (p.avoidance && !stopped) out.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    out.obstacleAvoidanceType = static_cast<unsigned char>(p.avoidance_quality);
    out.queryFilterType = 0;
    out.userData = nullptr;
    return out;
}

// The four sampling presets of Recast's demo, indexed by AvoidanceQuality.
void SetAvoidancePresets(dtCrowd& crowd) {
    struct Preset {
        unsigned char divs, rings, depth;
    };
    constexpr Preset presets[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
        params.velBias = 0.5f;
        params.adaptiveDivs = presets[i].divs;
        params.adaptiveRings = presets[i].rings;
        params.adaptiveDepth = presets[i].depth;
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

// Carries an agent into a new dtCrowd with everything it is doing.
void CopyAgentState(const dtCrowdAgent& from, dtCrowdAgent* to) {
    to->corridor.reset(from.corridor.getFirstPoly(), from.npos);
    to->corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
    to->state = from.state;
    to->partial = from.partial;
    to->topologyOptTime = from.topologyOptTime;
    to->desiredSpeed = from.desiredSpeed;
    dtVcopy(to->npos, from.npos);
    dtVcopy(to->vel, from.vel);
    dtVcopy(to->dvel, from.dvel);
    dtVcopy(to->nvel, from.nvel);
    to->targetRef = from.targetRef;
    dtVcopy(to->targetPos, from.targetPos);
    to->targetReplan = from.targetReplan;
    to->targetReplanTime = from.targetReplanTime;
    to->targetPathqRef = DT_PATHQ_INVALID;
    // A request inside the old crowd's path queue starts over in the new one.
    const bool queued = from.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                        from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                        from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    to->targetState = queued ? static_cast<unsigned char>(DT_CROWDAGENT_TARGET_REQUESTING) : from.targetState;
    to->params = from.params;
    // A far agent's corners: it walks on toward them.
    to->ncorners = from.ncorners;
    std::copy_n(from.cornerVerts, DT_CROWDAGENT_MAX_CORNERS * 3, to->cornerVerts);
    std::copy_n(from.cornerFlags, DT_CROWDAGENT_MAX_CORNERS, to->cornerFlags);
    std::copy_n(from.cornerPolys, DT_CROWDAGENT_MAX_CORNERS, to->cornerPolys);
}

}  // namespace

class NavCrowd::Impl {
public:
    Impl(const NavMesh& nav_mesh, const NavCrowdSettings& s) : mesh(nav_mesh), settings(s) {}

    const NavMesh& mesh;
    NavCrowdSettings settings;
    CrowdPtr crowd;  // the agents in full detail
    int crowd_capacity = 0;
    int crowd_count = 0;
    // The agents outside the detail area, in records of dtCrowd's shape (they walk on their own,
    // so dtCrowd's passes never visit them), and the free ones.
    std::vector<std::unique_ptr<dtCrowdAgent[]>> far_chunks;  // kFarChunk records each
    int far_records = 0;
    std::vector<int> free_far;

    dtCrowdAgent& Far(int index) {
        return far_chunks[static_cast<std::size_t>(index / kFarChunk)][static_cast<std::size_t>(index % kFarChunk)];
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter = MakeWalkFilter();
    PathPlanner planner;
    std::vector<Slot> slots;
    std::vector<SlotState> states;  // one per slot
    // Each slot's agent position across x and z, noted wherever it moves, so that sorting the
    // agents by distance reads a small array instead of every agent's record.
    std::vector<glm::vec2> where;
    std::vector<std::uint32_t> free_slots;
    int agent_count = 0;
    std::vector<dtPolyRef> scratch;
    std::vector<dtPolyRef> trim_scratch;
    bool detail_area = false;
    glm::vec3 detail_center{0.0f};
    float detail_radius = 0.0f;
    std::vector<float> band_reach2;  // each coarse band's outer distance from the centre, squared
    std::vector<std::uint32_t> band_interval;  // and its interval
    std::uint32_t update_count = 0;
    double clock = 0.0;  // the time the updates so far covered
    // The plan of the next update (made by Due or by Update itself): the agents in full detail
    // (with the ones added since), those outside the area, and the ones it steps.
    bool planned = false;
    std::vector<AgentId> detailed;
    std::vector<AgentId> coarse_due;  // the far agents whose step falls in it
    std::vector<AgentId> due;
    std::vector<NavCrowd::Motion> moved_agents;  // moved by the last update

    CrowdPtr MakeCrowd(int capacity) const {
        CrowdPtr c(dtAllocCrowd());
        if (!c || !c->init(capacity, settings.max_agent_radius, mesh.detour())) return nullptr;
        SetAvoidancePresets(*c);
        return c;
    }

    // Moves dtCrowd's agents into a dtCrowd of `capacity` (at least their number).
    bool Resize(int capacity) {
        CrowdPtr other = MakeCrowd(capacity);
        if (!other) return false;
        for (Slot& slot : slots) {
            if (!slot.used || slot.crowd_index < 0) continue;
            const dtCrowdAgent& old_agent = *crowd->getAgent(slot.crowd_index);
            const int index = other->addAgent(old_agent.npos, &old_agent.params);
            CopyAgentState(old_agent, other->getEditableAgent(index));
            slot.crowd_index = index;
        }
        crowd = std::move(other);
        crowd_capacity = capacity;
        return true;
    }

    bool Grow(int wanted) {
        const int capacity =
            std::min({std::max(wanted, crowd_capacity * 2), settings.max_agents, NavCrowd::kMaxDetailedAgents});
        return capacity > crowd_capacity && Resize(capacity);
    }

    // A far record (its corridor made on first use), or -1 without memory.
    int AllocateFar() {
        if (!free_far.empty()) {
            const int index = free_far.back();
            free_far.pop_back();
            return index;
        }
        if (far_records % kFarChunk == 0) far_chunks.push_back(std::make_unique<dtCrowdAgent[]>(kFarChunk));
        if (!Far(far_records).corridor.init(kMaxPathResult)) return -1;
        return far_records++;
    }

    // What dtCrowd::addAgent does, for a far record.
    void PlaceFar(dtCrowdAgent& agent, const MeshPoint& spot, const dtCrowdAgentParams& params) {
        float at[3];
        ToDetour(spot.position, at);
        agent.params = params;
        agent.corridor.reset(spot.ref, at);
        agent.boundary.reset();
        agent.partial = false;
        agent.topologyOptTime = 0.0f;
        agent.targetReplanTime = 0.0f;
        agent.nneis = 0;
        agent.ncorners = 0;
        dtVset(agent.dvel, 0, 0, 0);
        dtVset(agent.nvel, 0, 0, 0);
        dtVset(agent.vel, 0, 0, 0);
        dtVcopy(agent.npos, at);
        agent.desiredSpeed = 0.0f;
        agent.state = DT_CROWDAGENT_STATE_WALKING;
        agent.targetState = DT_CROWDAGENT_TARGET_NONE;
        agent.targetRef = 0;
        agent.targetReplan = false;
        agent.targetPathqRef = DT_PATHQ_INVALID;
        agent.active = true;
    }

    // Leaving the detail area: out of dtCrowd into a far record, with its corridor, position and
    // velocity.
    bool MoveOut(Slot& slot) {
        const int index = AllocateFar();
        if (index < 0) return false;
        dtCrowdAgent& far = Far(index);
        CopyAgentState(*crowd->getAgent(slot.crowd_index), &far);
        far.active = true;
        far.boundary.reset();
        far.nneis = 0;
        crowd->removeAgent(slot.crowd_index);
        --crowd_count;
        slot.crowd_index = -1;
        slot.far_index = index;
        StateOf(slot).far_index = index;
        return true;
    }

    // Entering it: into dtCrowd (grown when full), likewise.
    bool MoveIn(Slot& slot) {
        if (crowd_count >= crowd_capacity && !Grow(crowd_capacity + 1)) return false;
        const dtCrowdAgent& far = Far(slot.far_index);
        const int index = crowd->addAgent(far.npos, &far.params);
        if (index < 0) return false;
        CopyAgentState(far, crowd->getEditableAgent(index));
        free_far.push_back(slot.far_index);
        ++crowd_count;
        slot.far_index = -1;
        StateOf(slot).far_index = -1;
        slot.crowd_index = index;
        return true;
    }

    SlotState& StateOf(const Slot& slot) { return states[static_cast<std::size_t>(&slot - slots.data())]; }

    // The slot of an agent still in the crowd, without a report.
    Slot* Live(AgentId id) {
        Slot& slot = slots[id.slot()];
        return slot.used && slot.generation == id.generation() ? &slot : nullptr;
    }

    Slot* Find(AgentId id, const char* operation) {
        if (id.valid() && id.slot() < slots.size())
            if (Slot* slot = Live(id)) return slot;
        Log::Error(std::string("NavCrowd::") + operation + ": agent " + IdText(id) + " is not in the crowd");
        return nullptr;
    }
    const Slot* Find(AgentId id, const char* operation) const { return const_cast<Impl*>(this)->Find(id, operation); }

    dtCrowdAgent* Agent(const Slot& slot) {
        return slot.crowd_index >= 0 ? crowd->getEditableAgent(slot.crowd_index)
                                     : &Far(slot.far_index);
    }
    const dtCrowdAgent* Agent(const Slot& slot) const { return const_cast<Impl*>(this)->Agent(slot); }

    void ApplyParams(Slot& slot) {
        const dtCrowdAgentParams params = ToCrowdParams(slot.params, slot.stopped);
        if (slot.crowd_index >= 0) crowd->updateAgentParameters(slot.crowd_index, &params);
        else Agent(slot)->params = params;
    }

    // What dtCrowd::resetMoveTarget does, also for a far agent.
    void ResetMoveTarget(Slot& slot) {
        if (slot.crowd_index >= 0) {
            crowd->resetMoveTarget(slot.crowd_index);
            return;
        }
        dtCrowdAgent* agent = Agent(slot);
        agent->targetRef = 0;
        dtVset(agent->targetPos, 0, 0, 0);
        dtVset(agent->dvel, 0, 0, 0);
        agent->targetPathqRef = DT_PATHQ_INVALID;
        agent->targetReplan = false;
        agent->targetState = DT_CROWDAGENT_TARGET_NONE;
    }

    void RequestPlan(Slot& slot) {
        ++slot.ticket;
        slot.route = Route::Pending;
        slot.tail.clear();
        planner.Enqueue({static_cast<std::uint32_t>(&slot - slots.data()), slot.ticket, slot.destination});
    }

    // Gives the agent the first kCorridorPolygons of `polygons` (which start at its polygon) and
    // keeps the rest for later.
    void HandToCorridor(Slot& slot, dtCrowdAgent* agent, std::span<const dtPolyRef> polygons) {
        const std::size_t count = std::min<std::size_t>(polygons.size(), kCorridorPolygons);
        const dtPolyRef last = polygons[count - 1];
        float target[3];
        ToDetour(slot.path_end, target);
        if (count < polygons.size()) {
            float closest[3];
            if (dtStatusSucceed(query->closestPointOnPoly(last, target, closest, nullptr))) dtVcopy(target, closest);
        }
        agent->corridor.setCorridor(target, polygons.data(), static_cast<int>(count));
        slot.tail.assign(polygons.begin() + static_cast<std::ptrdiff_t>(count), polygons.end());
        slot.corridor_last = last;
        agent->boundary.reset();
        agent->targetRef = last;
        dtVcopy(agent->targetPos, target);
        agent->targetState = DT_CROWDAGENT_TARGET_VALID;
        agent->targetReplan = false;
        agent->targetPathqRef = DT_PATHQ_INVALID;
        agent->targetReplanTime = 0.0f;
        agent->partial = slot.path_status == PathStatus::Partial && slot.tail.empty();
        // A coarse walker looks its corners up again on the new corridor.
        agent->ncorners = 0;
        slot.at_end = false;
    }

    std::optional<PathPlanner::Start> StartOf(const PathPlanner::Request& request) {
        Slot& slot = slots[request.slot];
        if (!slot.used || slot.ticket != request.ticket) return std::nullopt;
        dtCrowdAgent* agent = Agent(slot);
        Sync(slot, agent);
        const dtPolyRef ref = agent->state == DT_CROWDAGENT_STATE_INVALID ? 0 : agent->corridor.getFirstPoly();
        return PathPlanner::Start{ref, ToGlm(agent->npos)};
    }

    void Deliver(const PathPlanner::Result& result) {
        Slot& slot = slots[result.slot];
        if (!slot.used || slot.ticket != result.ticket) return;
        if (result.status == PathStatus::None) {
            slot.route = Route::NoMesh;
            slot.path_status = PathStatus::None;
            slot.tail.clear();
            ResetMoveTarget(slot);
            Log::Warning("NavCrowd: no path to " + PointText(slot.destination) + ": no navmesh near it");
            return;
        }
        dtCrowdAgent* agent = Agent(slot);
        Sync(slot, agent);
        const dtPolyRef here = agent->corridor.getFirstPoly();
        std::size_t start = 0;
        while (start < result.polygons.size() && result.polygons[start] != here) ++start;
        if (start == result.polygons.size()) {
            // The agent walked off the planned start while the plan was being made.
            RequestPlan(slot);
            return;
        }
        slot.route = Route::Ready;
        slot.path_status = result.status;
        slot.path_end = result.end;
        HandToCorridor(slot, agent, result.polygons.subspan(start));
    }

    // Only an agent that moved used up corridor (or had dtCrowd reroute it): the ones the last
    // update moved.
    void ExtendCorridors() {
        for (const NavCrowd::Motion& moved : moved_agents) {
            Slot* live = Live(moved.id);
            if (!live) continue;
            Slot& slot = *live;
            if (slot.route != Route::Ready || slot.tail.empty()) continue;
            dtCrowdAgent* agent = Agent(slot);
            const int count = agent->corridor.getPathCount();
            if (count >= kExtendBelow) continue;
            Sync(slot, agent);
            if (agent->corridor.getLastPoly() != slot.corridor_last) {
                RequestPlan(slot);  // dtCrowd rerouted the agent on its own; plan afresh
                continue;
            }
            scratch.assign(agent->corridor.getPath(), agent->corridor.getPath() + agent->corridor.getPathCount());
            scratch.insert(scratch.end(), slot.tail.begin(), slot.tail.end());
            HandToCorridor(slot, agent, scratch);
        }
    }

    // Undoes the pushes other agents gave stopped ones during the crowd update, and notes
    // dtCrowd's walkers as moved.
    void HoldStopped() {
        for (const AgentId id : detailed) {
            Slot* live = Live(id);
            if (!live || live->coarse) continue;
            Slot& slot = *live;
            dtCrowdAgent* agent = Agent(slot);
            if (!slot.stopped) {
                slot.moved_in = update_count + 1;
                moved_agents.push_back({id, ToGlm(agent->npos), ToGlm(agent->vel)});
                Note(slot, agent);
                continue;
            }
            if (ToGlm(agent->npos) != slot.hold) {
                float hold[3];
                ToDetour(slot.hold, hold);
                agent->corridor.movePosition(hold, query.get(), &filter);
                dtVcopy(agent->npos, agent->corridor.getPos());
            }
            dtVset(agent->vel, 0, 0, 0);
            dtVset(agent->dvel, 0, 0, 0);
            dtVset(agent->nvel, 0, 0, 0);
            Note(slot, agent);
        }
    }

    // The band of a far agent at squared distance `d2` from the area's centre.
    // (Every band is compared, the nearest one that holds it winning, without a branch to
    // mispredict for each of thousands of agents.)
    std::uint32_t StepInterval(float d2) const {
        auto interval = static_cast<std::uint32_t>(settings.coarse_outer_interval);
        for (std::size_t b = band_reach2.size(); b-- > 0;) {
            // (A mask: GCC turns a plain select back into a branch here.)
            const std::uint32_t within = 0u - static_cast<std::uint32_t>(d2 <= band_reach2[b]);
            interval = (band_interval[b] & within) | (interval & ~within);
        }
        return interval;
    }

    bool OutsideArea(glm::vec2 pos, float* d2) const {
        const float dx = pos.x - detail_center.x, dz = pos.y - detail_center.z;
        *d2 = dx * dx + dz * dz;
        return *d2 > detail_radius * detail_radius;
    }

    void Note(const Slot& slot, const dtCrowdAgent* agent) {
        where[static_cast<std::size_t>(&slot - slots.data())] = {agent->npos[0], agent->npos[2]};
    }

    // An agent that may cross the radius (or could not before): moved between dtCrowd and a
    // far record with its corridor, position and velocity. Whether it walks outside the area.
    bool Sort(std::uint32_t index, bool outside) {
        Slot& slot = slots[index];
        // Far records hold walking agents only.
        bool far = outside && (slot.far_index >= 0 || Agent(slot)->state == DT_CROWDAGENT_STATE_WALKING);
        if (far && slot.crowd_index >= 0 && !MoveOut(slot)) far = false;  // no memory: stays
        if (!far && slot.far_index >= 0) {
            Sync(slot, Agent(slot));  // dtCrowd walks on from where the agent is
            Note(slot, Agent(slot));
            if (!MoveIn(slot)) far = true;  // no memory: walks on its own
        }
        if (far && !slot.coarse) {
            // dtCrowd's corners were found before its last move; the walk looks again.
            Agent(slot)->ncorners = 0;
            slot.on_surface = true;
            slot.at_end = false;
            slot.stepped_at = clock;
        }
        slot.coarse = far;
        states[index].coarse = far;
        return far;
    }

    // Sorts the agents for the next update: in full detail (inside the area, or everyone
    // without one; in dtCrowd) or outside it in a distance band (in a far record), and which of
    // those step in it. An agent crossing the radius moves between the two with its corridor,
    // position and velocity.
    void Plan() {
        detailed.clear();
        coarse_due.clear();
        due.clear();
        for (std::uint32_t index = 0; index < slots.size(); ++index) {
            const SlotState state = states[index];
            if (!state.used) continue;
            const AgentId id = AgentId::Make(index, state.generation);
            float d2 = 0.0f;
            const bool outside = detail_area && OutsideArea(where[index], &d2);
            // Most agents stay on their side of the radius: decided from the dense arrays alone.
            const bool stays = outside == state.coarse && outside == (state.far_index >= 0);
            const bool far = stays ? outside : Sort(index, outside);
            if (!far) {
                detailed.push_back(id);
                due.push_back(id);
                continue;
            }
            const std::uint32_t interval = StepInterval(d2);
            const std::uint32_t turn = update_count + index;
            // (Intervals are mostly powers of two: a mask instead of a division per agent.)
            if ((interval & (interval - 1)) == 0 ? (turn & (interval - 1)) != 0 : turn % interval != 0) continue;
            coarse_due.push_back(id);
            due.push_back(id);
        }
        // A dtCrowd emptied by agents leaving the area shrinks (its passes scan its capacity).
        if (crowd_capacity > settings.initial_capacity && crowd_count * 4 < crowd_capacity)
            Resize(std::max(settings.initial_capacity, crowd_count * 2));
        planned = true;
    }

    // The coarse walk: along the corners of the path at the agent's speed, reaching each corner
    // exactly and turning there at once (no avoidance, no collisions, no overshoot: nobody near
    // enough sees it); the speed changes at the agent's acceleration. Between corners it goes
    // straight along the path's leg (over the mesh, since the path's corners see each other);
    // its corridor moves on at the corners only, and the corners are looked up when the agent
    // has passed all it had. Each agent steps every few updates (its distance band's interval,
    // agents spread over the updates by their slot), by the time since its last step, so it
    // covers the same ground at a fraction of the cost; crossing into another band only changes
    // when its next step comes.
    void StepCoarse(double now) {
        for (std::size_t i = 0; i < coarse_due.size(); ++i) {
            // A thousand or more far agents a frame, each untouched since its last step: their
            // slots and records are fetched a few ahead so that the misses overlap.
            if (i + kFetchAhead < coarse_due.size()) FetchFar(coarse_due[i + kFetchAhead].slot());
            const AgentId id = coarse_due[i];
            Slot* slot = Live(id);
            if (!slot || slot->far_index < 0) continue;
            dtCrowdAgent* agent = Agent(*slot);
            const auto step_dt = static_cast<float>(now - slot->stepped_at);
            slot->stepped_at = now;
            if (slot->stopped || !(step_dt > 0.0f)) continue;  // held where it was stopped
            float before[6];
            dtVcopy(before, agent->npos);
            dtVcopy(before + 3, agent->vel);
            const bool walking = slot->route == Route::Ready && agent->targetState == DT_CROWDAGENT_TARGET_VALID;
            if (walking) WalkCorners(*slot, agent, step_dt);
            else Coast(*slot, agent, step_dt);
            if (dtVequal(before, agent->npos) && dtVequal(before + 3, agent->vel)) continue;
            Note(*slot, agent);
            slot->moved_in = update_count + 1;
            moved_agents.push_back({id, ToGlm(agent->npos), ToGlm(agent->vel)});
        }
    }

    // The parts of a far agent's slot and record its step reads. (Inlined where it is called: as
    // a call of its own, GCC takes it for one without effects and drops it.)
    [[gnu::always_inline]] void FetchFar(std::uint32_t index) const {
        const char* slot = reinterpret_cast<const char*>(&slots[index]);
        __builtin_prefetch(slot);
        __builtin_prefetch(slot + sizeof(Slot) - 1);
        const int far_index = states[index].far_index;
        if (far_index < 0) return;
        const dtCrowdAgent& record = far_chunks[static_cast<std::size_t>(far_index / kFarChunk)]
                                               [static_cast<std::size_t>(far_index % kFarChunk)];
        const char* base = reinterpret_cast<const char*>(&record);
        __builtin_prefetch(base);  // state, corridor
        __builtin_prefetch(&record.npos);
        __builtin_prefetch(&record.params);
        __builtin_prefetch(&record.cornerVerts[6]);
        __builtin_prefetch(&record.ncorners);
    }

    // Puts the agent where a move over the mesh surface toward `target` ends (a short move: the
    // corridor's position must be near the agent's).
    void MoveOnSurface(Slot& slot, dtCrowdAgent* agent, const float* target) {
        if (agent->corridor.movePosition(target, query.get(), &filter)) {
            dtVcopy(agent->npos, agent->corridor.getPos());
            slot.on_surface = true;
        } else {
            dtVcopy(agent->npos, target);
            slot.on_surface = false;
        }
    }

    static int CorridorIndex(const dtPathCorridor& corridor, dtPolyRef ref) {
        const dtPolyRef* path = corridor.getPath();
        for (int i = 0; i < corridor.getPathCount(); ++i)
            if (path[i] == ref) return i;
        return -1;
    }

    // Starts the corridor at its polygon `index`, with the agent at `pos` on it.
    void TrimCorridor(dtCrowdAgent* agent, int index, const float* pos) {
        dtPathCorridor& corridor = agent->corridor;
        float target[3];
        dtVcopy(target, corridor.getTarget());
        trim_scratch.assign(corridor.getPath() + index, corridor.getPath() + corridor.getPathCount());
        corridor.reset(trim_scratch[0], pos);
        corridor.setCorridor(target, trim_scratch.data(), static_cast<int>(trim_scratch.size()));
    }

    // The corridor polygon a far agent stands on, with the point of it under the agent (on the
    // surface), or -1. The agent walks the straight leg from the last corner it passed (where
    // the corridor starts) to its next corner, which the corridor's polygons up to that corner's
    // cover in order: the first of them under the agent is its polygon.
    int LegPolygon(const Slot& slot, const dtCrowdAgent* agent, float* on_surface) const {
        const dtPathCorridor& corridor = agent->corridor;
        int last = corridor.getPathCount() - 1;
        if (slot.next_corner < agent->ncorners && !(agent->cornerFlags[slot.next_corner] & DT_STRAIGHTPATH_END)) {
            const int index = CorridorIndex(corridor, agent->cornerPolys[slot.next_corner]);
            if (index >= 0) last = index;
        }
        int best = -1;
        float best_d2 = std::numeric_limits<float>::max();
        for (int i = 0; i <= last; ++i) {
            float closest[3];
            bool over = false;
            if (dtStatusFailed(query->closestPointOnPoly(corridor.getPath()[i], agent->npos, closest, &over))) continue;
            const float d2 = over ? 0.0f : dtVdist2DSqr(closest, agent->npos);
            if (d2 >= best_d2) continue;
            best = i;
            best_d2 = d2;
            dtVcopy(on_surface, closest);
            if (over) break;
        }
        return best;
    }

    // Brings the corridor's start up to a far agent that walked on from the last corner it
    // passed: done only where the corridor is read or replaced (a corner look-up, a plan from
    // here, a corridor top-up, entering the detail area), not at each step.
    void Sync(Slot& slot, dtCrowdAgent* agent) {
        if (slot.on_surface) return;
        slot.on_surface = true;
        float pos[3];
        const int index = LegPolygon(slot, agent, pos);
        if (index < 0) return;  // none of its polygons is left; dtCrowd or a re-plan sorts it out
        dtVcopy(agent->npos, pos);
        TrimCorridor(agent, index, pos);
        Note(slot, agent);
    }

    void LookUpCorners(Slot& slot, dtCrowdAgent* agent) {
        Sync(slot, agent);  // from where the agent is
        agent->ncorners = agent->corridor.findCorners(agent->cornerVerts, agent->cornerFlags, agent->cornerPolys,
                                                      DT_CROWDAGENT_MAX_CORNERS, query.get(), &filter);
        slot.next_corner = 0;
    }

    // The walk reached corner `i`: the corridor now starts at the polygon the path enters there.
    void ReachCorner(Slot& slot, dtCrowdAgent* agent, int i) {
        const float* corner = &agent->cornerVerts[i * 3];
        dtVcopy(agent->npos, corner);
        const int index = (agent->cornerFlags[i] & DT_STRAIGHTPATH_END)
                              ? agent->corridor.getPathCount() - 1
                              : CorridorIndex(agent->corridor, agent->cornerPolys[i]);
        if (index >= 0) {
            TrimCorridor(agent, index, corner);
            slot.on_surface = true;
        } else {
            slot.on_surface = false;
            Sync(slot, agent);
        }
    }

    // One step along the path's corners: straight along each leg (the corners of a string-pulled
    // path see each other over the mesh), the height between two corners taken along the leg.
    // The corridor is only moved on at the corners; the next corners are looked up when the
    // agent has passed all it had or its corridor changed.
    void WalkCorners(Slot& slot, dtCrowdAgent* agent, float dt) {
        if (slot.at_end) {
            dtVset(agent->vel, 0, 0, 0);
            dtVset(agent->dvel, 0, 0, 0);
            dtVset(agent->nvel, 0, 0, 0);
            return;
        }
        const float current = std::sqrt(agent->vel[0] * agent->vel[0] + agent->vel[2] * agent->vel[2]);
        const float wanted = agent->params.maxSpeed, change = agent->params.maxAcceleration * dt;
        const float speed = current < wanted ? std::min(wanted, current + change) : std::max(wanted, current - change);
        float remaining = speed * dt;
        float pos[3];
        dtVcopy(pos, agent->npos);
        float heading_x = 0.0f, heading_z = 0.0f;
        if (current > 1e-4f) heading_x = agent->vel[0] / current, heading_z = agent->vel[2] / current;
        bool on_leg = false;
        int look_ups = 0;
        while (remaining > 0.0f) {
            if (slot.next_corner >= agent->ncorners) {
                if (++look_ups > kMaxLookUpsPerStep) break;
                LookUpCorners(slot, agent);
                if (agent->ncorners == 0) {  // nowhere left to go on this corridor
                    slot.at_end = true;
                    break;
                }
            }
            const float* corner = &agent->cornerVerts[slot.next_corner * 3];
            const float dx = corner[0] - pos[0], dz = corner[2] - pos[2];
            const float dist = std::sqrt(dx * dx + dz * dz);
            if (dist > 1e-4f) heading_x = dx / dist, heading_z = dz / dist;
            if (dist > remaining) {
                dtVlerp(pos, pos, corner, remaining / dist);
                on_leg = true;
                break;
            }
            remaining -= dist;
            ReachCorner(slot, agent, slot.next_corner);
            dtVcopy(pos, agent->npos);
            if (agent->cornerFlags[slot.next_corner] & DT_STRAIGHTPATH_END) {
                slot.at_end = true;
                break;
            }
            ++slot.next_corner;
        }
        const float moving = slot.at_end ? 0.0f : speed;
        dtVset(agent->vel, heading_x * moving, 0.0f, heading_z * moving);
        dtVcopy(agent->dvel, agent->vel);
        dtVcopy(agent->nvel, agent->vel);
        if (on_leg) {
            dtVcopy(agent->npos, pos);
            slot.on_surface = false;
        }
    }

    // Without a path to follow (none yet, stopped, cleared): slows down at the agent's
    // acceleration along its heading.
    void Coast(Slot& slot, dtCrowdAgent* agent, float dt) {
        Sync(slot, agent);
        const float current = dtVlen(agent->vel), change = agent->params.maxAcceleration * dt;
        if (current <= change || current < 1e-4f) dtVset(agent->vel, 0, 0, 0);
        else dtVscale(agent->vel, agent->vel, (current - change) / current);
        dtVset(agent->dvel, 0, 0, 0);
        dtVset(agent->nvel, 0, 0, 0);
        if (agent->vel[0] == 0.0f && agent->vel[2] == 0.0f) {
            if (!slot.on_surface) MoveOnSurface(slot, agent, agent->npos);
            return;
        }
        float next[3];
        dtVmad(next, agent->npos, agent->vel, dt);
        MoveOnSurface(slot, agent, next);
    }

    float PathLength(const Slot& slot) const {
        const dtCrowdAgent* agent = Agent(slot);
        // A far agent's corridor may start behind it, at the last corner it passed.
        float from[3];
        int first = 0;
        dtVcopy(from, agent->npos);
        if (!slot.on_surface) first = std::max(0, LegPolygon(slot, agent, from));
        const int count = agent->corridor.getPathCount();
        std::vector<dtPolyRef> polys(agent->corridor.getPath() + first, agent->corridor.getPath() + count);
        polys.insert(polys.end(), slot.tail.begin(), slot.tail.end());
        std::vector<float> points(polys.size() * 3 + 6);
        int npoints = 0;
        float end[3];
        ToDetour(slot.path_end, end);
        query->findStraightPath(from, end, polys.data(), static_cast<int>(polys.size()), points.data(),
                                nullptr, nullptr, &npoints, static_cast<int>(polys.size()) + 2);
        float length = 0.0f;
        for (int i = 1; i < npoints; ++i)
            length += dtVdist(&points[std::size_t(i - 1) * 3], &points[std::size_t(i) * 3]);
        return length;
    }
};

NavCrowd::NavCrowd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavCrowd::~NavCrowd() = default;

std::unique_ptr<NavCrowd> NavCrowd::Create(const NavMesh& mesh, const NavCrowdSettings& settings,
                                           std::string* error) {
    if (settings.max_agents < 1 || settings.max_agents > kMaxAgents) {
        *error = "max_agents must be in [1, " + std::to_string(kMaxAgents) + "]";
        return nullptr;
    }
    if (settings.initial_capacity < 1 || settings.initial_capacity > settings.max_agents ||
        settings.initial_capacity > kMaxDetailedAgents) {
        *error = "initial_capacity must be in [1, max_agents] and at most " + std::to_string(kMaxDetailedAgents);
        return nullptr;
    }
    if (!std::isfinite(settings.max_agent_radius) || settings.max_agent_radius <= 0.0f) {
        *error = "max_agent_radius must be > 0";
        return nullptr;
    }
    if (settings.path_iterations_per_update < 1) {
        *error = "path_iterations_per_update must be >= 1";
        return nullptr;
    }
    if (!(settings.path_heuristic_weight >= 1.0f && settings.path_heuristic_weight <= 4.0f)) {
        *error = "path_heuristic_weight must be in [1, 4]";
        return nullptr;
    }
    if (!Finite(settings.placement_extent) || settings.placement_extent.x <= 0.0f ||
        settings.placement_extent.y <= 0.0f || settings.placement_extent.z <= 0.0f) {
        *error = "placement_extent must be > 0";
        return nullptr;
    }
    if (std::string why = CheckBands(settings); !why.empty()) {
        *error = why;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(mesh, settings);
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(mesh.detour(), kLocalQueryNodes)) ||
        !impl->planner.Init(mesh.detour(), kPlannerNodes, settings.path_heuristic_weight)) {
        *error = "cannot set up navmesh queries";
        return nullptr;
    }
    impl->crowd = impl->MakeCrowd(settings.initial_capacity);
    if (!impl->crowd) {
        *error = "cannot set up dtCrowd";
        return nullptr;
    }
    impl->crowd_capacity = settings.initial_capacity;
    return std::unique_ptr<NavCrowd>(new NavCrowd(std::move(impl)));
}

AgentId NavCrowd::Add(const glm::vec3& position, const AgentParams& params) {
    Impl& m = *impl_;
    if (std::string why = CheckParams(params); !why.empty() || !Finite(position)) {
        Log::Error("NavCrowd::Add: " + (why.empty() ? std::string("position is not finite") : why));
        return {};
    }
    if (m.agent_count >= m.settings.max_agents) {
        Log::Error("NavCrowd::Add: the crowd is full (" + std::to_string(m.agent_count) + " agents)");
        return {};
    }
    const std::optional<MeshPoint> spot = FindNearest(*m.query, m.filter, position, m.settings.placement_extent);
    if (!spot) {
        Log::Error("NavCrowd::Add: no navmesh near " + PointText(position));
        return {};
    }
    const dtCrowdAgentParams dt_params = ToCrowdParams(params, false);
    float at[3], d2 = 0.0f;
    ToDetour(spot->position, at);
    // Outside the detail area it starts in a far record (unless the next update is planned
    // already: then dtCrowd steps it in that one).
    int index = -1, far_index = -1;
    if (m.detail_area && !m.planned && m.OutsideArea({at[0], at[2]}, &d2)) {
        far_index = m.AllocateFar();
        if (far_index >= 0) m.PlaceFar(m.Far(far_index), *spot, dt_params);
    }
    if (far_index < 0) {
        if (m.crowd_count >= m.crowd_capacity && !m.Grow(m.crowd_capacity + 1)) {
            Log::Error("NavCrowd::Add: cannot grow the crowd past " + std::to_string(m.crowd_capacity) + " agents");
            return {};
        }
        index = m.crowd->addAgent(at, &dt_params);
        if (index < 0) {
            Log::Error("NavCrowd::Add: dtCrowd refused the agent");
            return {};
        }
        ++m.crowd_count;
    }
    std::uint32_t slot_index = 0;
    if (!m.free_slots.empty()) {
        slot_index = m.free_slots.back();
        m.free_slots.pop_back();
    } else {
        slot_index = static_cast<std::uint32_t>(m.slots.size());
        m.slots.emplace_back();
        m.states.emplace_back();
        m.where.emplace_back();
    }
    m.where[slot_index] = {at[0], at[2]};
    Slot& slot = m.slots[slot_index];
    const std::uint16_t generation = slot.generation;
    const std::uint32_t ticket = slot.ticket;
    slot = Slot{};
    slot.used = true;
    slot.generation = generation;
    slot.ticket = ticket;
    slot.crowd_index = index;
    slot.far_index = far_index;
    slot.params = params;
    slot.moved_in = m.update_count;  // new: counts as moved until the next update
    m.states[slot_index] = {far_index, generation, true, false};
    ++m.agent_count;
    const AgentId id = AgentId::Make(slot_index, generation);
    if (m.planned) m.detailed.push_back(id);  // dtCrowd steps it in the update planned already
    return id;
}

bool NavCrowd::Remove(AgentId id) {
    Impl& m = *impl_;
    Slot* slot = m.Find(id, "Remove");
    if (!slot) return false;
    if (slot->crowd_index >= 0) {
        m.crowd->removeAgent(slot->crowd_index);
        --m.crowd_count;
    } else {
        m.free_far.push_back(slot->far_index);
    }
    slot->crowd_index = slot->far_index = -1;
    slot->used = false;
    m.states[id.slot()] = SlotState{};
    slot->tail.clear();
    slot->tail.shrink_to_fit();
    ++slot->ticket;
    slot->generation = static_cast<std::uint16_t>(slot->generation == 0xffff ? 1 : slot->generation + 1);
    m.free_slots.push_back(id.slot());
    --m.agent_count;
    return true;
}

bool NavCrowd::Contains(AgentId id) const {
    if (!id.valid() || id.slot() >= impl_->slots.size()) return false;
    const Slot& slot = impl_->slots[id.slot()];
    return slot.used && slot.generation == id.generation();
}

bool NavCrowd::SetDestination(AgentId id, const glm::vec3& destination) {
    Slot* slot = impl_->Find(id, "SetDestination");
    if (!slot) return false;
    if (!Finite(destination)) {
        Log::Error("NavCrowd::SetDestination: destination is not finite");
        return false;
    }
    slot->has_destination = true;
    slot->destination = destination;
    impl_->RequestPlan(*slot);
    return true;
}

bool NavCrowd::ClearDestination(AgentId id) {
    Slot* slot = impl_->Find(id, "ClearDestination");
    if (!slot) return false;
    slot->has_destination = false;
    ++slot->ticket;
    slot->route = Route::None;
    slot->path_status = PathStatus::None;
    slot->tail.clear();
    impl_->ResetMoveTarget(*slot);
    return true;
}

bool NavCrowd::SetSpeed(AgentId id, float speed) {
    Slot* slot = impl_->Find(id, "SetSpeed");
    if (!slot) return false;
    if (!std::isfinite(speed) || speed < 0.0f) {
        Log::Error("NavCrowd::SetSpeed: speed must be >= 0");
        return false;
    }
    slot->params.speed = speed;
    impl_->ApplyParams(*slot);
    return true;
}

bool NavCrowd::SetAcceleration(AgentId id, float acceleration) {
    Slot* slot = impl_->Find(id, "SetAcceleration");
    if (!slot) return false;
    if (!std::isfinite(acceleration) || acceleration < 0.0f) {
        Log::Error("NavCrowd::SetAcceleration: acceleration must be >= 0");
        return false;
    }
    slot->params.acceleration = acceleration;
    impl_->ApplyParams(*slot);
    return true;
}

bool NavCrowd::Stop(AgentId id) {
    Slot* slot = impl_->Find(id, "Stop");
    if (!slot) return false;
    if (slot->stopped) return true;
    dtCrowdAgent* agent = impl_->Agent(*slot);
    slot->stopped = true;
    slot->hold = ToGlm(agent->npos);
    impl_->ApplyParams(*slot);
    dtVset(agent->vel, 0, 0, 0);
    dtVset(agent->dvel, 0, 0, 0);
    dtVset(agent->nvel, 0, 0, 0);
    return true;
}

bool NavCrowd::Resume(AgentId id) {
    Slot* slot = impl_->Find(id, "Resume");
    if (!slot) return false;
    if (!slot->stopped) return true;
    slot->stopped = false;
    slot->stepped_at = impl_->clock;  // a far agent's next step covers the time since it set off
    impl_->ApplyParams(*slot);
    return true;
}

bool NavCrowd::Warp(AgentId id, const glm::vec3& position) {
    Impl& m = *impl_;
    Slot* slot = m.Find(id, "Warp");
    if (!slot) return false;
    const std::optional<MeshPoint> spot =
        Finite(position) ? FindNearest(*m.query, m.filter, position, m.settings.placement_extent) : std::nullopt;
    if (!spot) {
        Log::Error("NavCrowd::Warp: no navmesh near " + PointText(position));
        return false;
    }
    // What dtCrowd::addAgent does, in place, so that the agent keeps its crowd index.
    dtCrowdAgent* agent = m.Agent(*slot);
    float at[3];
    ToDetour(spot->position, at);
    agent->corridor.reset(spot->ref, at);
    agent->boundary.reset();
    agent->partial = false;
    agent->topologyOptTime = 0.0f;
    agent->targetReplanTime = 0.0f;
    agent->nneis = 0;
    agent->desiredSpeed = 0.0f;
    dtVset(agent->dvel, 0, 0, 0);
    dtVset(agent->nvel, 0, 0, 0);
    dtVset(agent->vel, 0, 0, 0);
    dtVcopy(agent->npos, at);
    agent->state = DT_CROWDAGENT_STATE_WALKING;
    m.Note(*slot, agent);
    m.ResetMoveTarget(*slot);
    slot->hold = spot->position;
    slot->on_surface = true;
    slot->at_end = false;
    agent->ncorners = 0;
    slot->tail.clear();
    slot->stepped_at = m.clock;  // a far agent's next step covers the time since the warp
    if (slot->has_destination) m.RequestPlan(*slot);
    return true;
}

std::optional<glm::vec3> NavCrowd::Position(AgentId id) const {
    const Slot* slot = impl_->Find(id, "Position");
    if (!slot) return std::nullopt;
    return ToGlm(impl_->Agent(*slot)->npos);
}

std::optional<glm::vec3> NavCrowd::Velocity(AgentId id) const {
    const Slot* slot = impl_->Find(id, "Velocity");
    if (!slot) return std::nullopt;
    return ToGlm(impl_->Agent(*slot)->vel);
}

std::optional<bool> NavCrowd::Moved(AgentId id) const {
    const Slot* slot = impl_->Find(id, "Moved");
    if (!slot) return std::nullopt;
    return slot->moved_in == impl_->update_count;
}

std::optional<bool> NavCrowd::HasPath(AgentId id) const {
    const Slot* slot = impl_->Find(id, "HasPath");
    if (!slot) return std::nullopt;
    return slot->route == Route::Ready;
}

std::optional<bool> NavCrowd::IsStopped(AgentId id) const {
    const Slot* slot = impl_->Find(id, "IsStopped");
    if (!slot) return std::nullopt;
    return slot->stopped;
}

std::optional<float> NavCrowd::RemainingDistance(AgentId id) const {
    const Slot* slot = impl_->Find(id, "RemainingDistance");
    if (!slot) return std::nullopt;
    switch (slot->route) {
        case Route::None: return 0.0f;
        case Route::Pending:
        case Route::NoMesh: return std::numeric_limits<float>::infinity();
        case Route::Ready: break;
    }
    return impl_->PathLength(*slot);
}

const std::vector<AgentId>& NavCrowd::Due() {
    impl_->Plan();
    return impl_->due;
}

const std::vector<NavCrowd::Motion>& NavCrowd::MovedAgents() const { return impl_->moved_agents; }

void NavCrowd::Update(float dt) {
    Impl& m = *impl_;
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    if (!m.planned) m.Plan();
    m.planner.Run(
        m.settings.path_iterations_per_update,
        [&m](const PathPlanner::Request& r) { return m.StartOf(r); },
        [&m](const PathPlanner::Result& r) { m.Deliver(r); });
    m.ExtendCorridors();
    m.moved_agents.clear();
    m.crowd->update(dt, nullptr);
    const double now = m.clock + double(dt);
    m.StepCoarse(now);
    m.HoldStopped();
    m.clock = now;
    ++m.update_count;
    m.planned = false;
}

void NavCrowd::SetDetailArea(const glm::vec3& center, float radius) {
    Impl& m = *impl_;
    m.detail_area = Finite(center) && std::isfinite(radius) && radius > 0.0f;
    m.detail_center = center;
    // Called every update with the area that follows the player; the bands change with the
    // radius only.
    if (radius == m.detail_radius && m.band_reach2.size() == m.settings.coarse_bands.size()) return;
    m.detail_radius = radius;
    m.band_reach2.resize(m.settings.coarse_bands.size());
    m.band_interval.resize(m.settings.coarse_bands.size());
    for (std::size_t b = 0; b < m.band_reach2.size(); ++b) {
        const float out_to = m.settings.coarse_bands[b].out_to_radii * radius;
        m.band_reach2[b] = out_to * out_to;
        m.band_interval[b] = static_cast<std::uint32_t>(m.settings.coarse_bands[b].interval);
    }
}

bool NavCrowd::Reserve(int count) {
    Impl& m = *impl_;
    if (count <= m.crowd_capacity) return true;
    if (count > std::min(m.settings.max_agents, kMaxDetailedAgents)) {
        Log::Error("NavCrowd::Reserve: " + std::to_string(count) + " agents exceed max_agents " +
                   std::to_string(m.settings.max_agents) + " or the " + std::to_string(kMaxDetailedAgents) +
                   " dtCrowd holds");
        return false;
    }
    if (!m.Grow(count)) {
        Log::Error("NavCrowd::Reserve: cannot grow the crowd to " + std::to_string(count) + " agents");
        return false;
    }
    return true;
}

void NavCrowd::SetPathIterationsPerUpdate(int iterations) {
    impl_->settings.path_iterations_per_update = std::max(1, iterations);
}

int NavCrowd::size() const { return impl_->agent_count; }
int NavCrowd::capacity() const { return impl_->crowd_capacity; }
std::size_t NavCrowd::pending_plans() const { return impl_->planner.pending(); }

}  // namespace st::nav
