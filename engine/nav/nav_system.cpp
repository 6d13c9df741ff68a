#include "engine/nav/nav_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/navmesh_cache_dir.h"
#include "engine/nav/scene_nav_input.h"

namespace st {
namespace {

// A transform that moved less than this since the system wrote it was not set by hand.
constexpr float kHandMoveEpsilon = 1e-3f;
constexpr float kTurnMinSpeed = 0.05f;

std::string PointText(const Vec3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(p.x), double(p.y), double(p.z));
    return text;
}

std::string AgentName(const NavAgent& agent) { return "NavAgent on " + agent.gameObject().Path(); }

}  // namespace

NavSystem::NavSystem(Engine& engine) : engine_(engine) {}

NavSystem::~NavSystem() {
    for (NavAgent* a : agents_) {
        a->system_ = nullptr;
        a->crowd_id_ = {};
    }
}

void NavSystem::Register(NavAgent& agent) {
    if (agent.system_ == this) return;  // registered already
    agents_.push_back(&agent);
    agent.system_ = this;
    if (crowd_) Join(agent);
}

void NavSystem::Unregister(NavAgent& agent) {
    Leave(agent);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
    agent.system_ = nullptr;
    agent.velocity_ = Vec3(0);
}

void NavSystem::OnSceneUnloading(Scene&) {
    Clear();
    for (NavAgent* a : agents_) a->system_ = nullptr;
    agents_.clear();
    build_pending_ = false;
}

void NavSystem::OnSceneActivated(Scene& scene) { Build(scene); }

void NavSystem::Rebuild() { Build(engine_.scene()); }

void NavSystem::Clear() {
    for (NavAgent* a : agents_) {
        a->crowd_id_ = {};
        a->off_mesh_ = false;
        a->velocity_ = Vec3(0);
        a->waiting_index_ = -1;
    }
    by_slot_.clear();
    waiting_.clear();
    crowd_.reset();
    mesh_.reset();
    debug_mesh_.reset();
    report_ = {};
}

void NavSystem::Build(Scene& scene) {
    Clear();
    build_pending_ = false;
    nav::SceneNavInput in = nav::CollectSceneNavInput(scene);
    for (const std::string& w : in.warnings) Log::Warning("navigation: " + w);
    report_.geometry_count = in.geometry_count;
    if (in.geometry_count == 0) return;  // agents walk in straight lines

    const std::string label = "navigation: scene '" + scene.name() + "'";
    std::filesystem::path dir = cache_dir_;
    if (dir.empty()) {
        platform::ResolvedDir resolved = nav::ResolveNavMeshCacheDir();
        if (resolved.ok()) dir = resolved.path;
        else Log::Warning(label + ": no navmesh cache (" + resolved.error + "); baking without one");
    }
    nav::NavMeshData data;
    if (!dir.empty()) {
        nav::CacheResult cached = nav::LoadOrBake(dir, in.input, in.settings, nav::NavBakeThreads());
        report_.error = std::move(cached.error);
        report_.source = cached.source;
        report_.cache_file = cached.path;
        report_.cache_stored = cached.stored;
        data = std::move(cached.mesh);
    } else {
        nav::BakeResult baked = nav::Bake(in.input, in.settings, nav::NavBakeThreads());
        report_.error = std::move(baked.error);
        data = std::move(baked.mesh);
    }
    if (report_.error.empty()) mesh_ = nav::NavMesh::Create(data, &report_.error);
    if (mesh_) {
        // dtCrowd holds only the agents in full detail and grows as they come (a few hundred
        // around the player in a town of thousands).
        crowd_ = nav::NavCrowd::Create(*mesh_, nav::NavCrowdSettings{}, &report_.error);
    }
    if (!crowd_) {
        mesh_.reset();
        if (!in.settings_object.empty()) report_.error = "NavMeshSettings on " + in.settings_object + ": " + report_.error;
        Log::Error(label + ": no navmesh (" + report_.error + "); its agents walk in straight lines");
        return;
    }
    crowd_->SetDetailArea(detail_center(), detail_radius());
    report_.has_mesh = true;
    report_.tiles = mesh_->tile_count();
    report_.polygons = mesh_->polygon_count();
    const std::string where = report_.source == nav::CacheSource::Loaded ? "loaded from " + report_.cache_file.string()
                              : report_.cache_stored ? "baked into " + report_.cache_file.string()
                                                     : std::string("baked into memory");
    Log::Info(label + ": navmesh " + where + " (" +
              std::to_string(report_.tiles) + " tiles, " + std::to_string(report_.polygons) + " polygons)");
    for (NavAgent* a : agents_) Join(*a);
}

const nav::NavDebugMesh& NavSystem::DebugMesh() const {
    if (!debug_mesh_) debug_mesh_ = mesh_ ? mesh_->DebugMesh() : nav::NavDebugMesh{};
    return *debug_mesh_;
}

// ---- membership ------------------------------------------------------------------------------

bool NavSystem::NearMesh(const Vec3& position) const {
    return mesh_->NearestPoint(position, nav::NavCrowdSettings{}.placement_extent).has_value();
}

void NavSystem::Join(NavAgent& agent) {
    Transform& t = agent.transform();
    const Vec3 position = t.position();
    agent.velocity_ = Vec3(0);
    if (!NearMesh(position)) {
        if (!agent.off_mesh_ || agent.off_mesh_version_ != t.Version())
            Log::Warning(AgentName(agent) + ": no navmesh near " + PointText(position) +
                         "; it stands there until moved near the mesh");
        agent.off_mesh_ = true;
        agent.off_mesh_version_ = t.Version();
        Wait(agent);
        return;
    }
    nav::AgentParams params;
    params.radius = agent.radius;
    params.height = agent.height;
    params.speed = agent.speed;
    params.acceleration = agent.acceleration;
    const nav::AgentId id = crowd_->Add(position, params);
    agent.off_mesh_ = !id.valid();
    agent.off_mesh_version_ = t.Version();
    if (!id.valid()) {  // the crowd said why (bad radius, full)
        Wait(agent);
        return;
    }
    StopWaiting(agent);
    agent.crowd_id_ = id;
    if (by_slot_.size() <= id.slot()) by_slot_.resize(id.slot() + 1);
    by_slot_[id.slot()] = {&agent, &t, id.value};
    agent.written_at_ = clock_;
    agent.applied_speed_ = agent.speed;
    agent.applied_acceleration_ = agent.acceleration;
    agent.applied_stopped_ = agent.isStopped;
    if (agent.isStopped) crowd_->Stop(id);
    if (agent.has_destination_) crowd_->SetDestination(id, agent.destination_);
    agent.synced_version_ = t.Version();
    agent.synced_position_ = position;
}

void NavSystem::Leave(NavAgent& agent) {
    if (crowd_ && agent.crowd_id_.valid()) {
        crowd_->Remove(agent.crowd_id_);
        by_slot_[agent.crowd_id_.slot()] = Member{};
    }
    agent.crowd_id_ = {};
    agent.off_mesh_ = false;
    StopWaiting(agent);
}

void NavSystem::Wait(NavAgent& agent) {
    if (agent.waiting_index_ >= 0) return;
    agent.waiting_index_ = static_cast<int>(waiting_.size());
    waiting_.push_back(&agent);
}

void NavSystem::StopWaiting(NavAgent& agent) {
    if (agent.waiting_index_ < 0) return;
    NavAgent* last = waiting_.back();
    waiting_[static_cast<std::size_t>(agent.waiting_index_)] = last;
    last->waiting_index_ = agent.waiting_index_;
    waiting_.pop_back();
    agent.waiting_index_ = -1;
}

// Agents off the mesh try again once their objects have been moved.
void NavSystem::RetryWaiting() {
    for (std::size_t i = 0; i < waiting_.size();) {
        NavAgent* a = waiting_[i];
        if (a->off_mesh_ && a->off_mesh_version_ == a->transform().Version()) {
            ++i;
            continue;
        }
        engine_.Guard(*a, "navigate", [&] { Join(*a); });
        if (a->waiting_index_ >= 0) ++i;  // else the last one took its place
    }
}

const NavSystem::Member* NavSystem::MemberOf(nav::AgentId id) const {
    const Member* member = id.slot() < by_slot_.size() ? &by_slot_[id.slot()] : nullptr;
    return member && member->agent && member->id == id.value ? member : nullptr;
}

void NavSystem::FetchMember(nav::AgentId id) const {
    if (id.slot() >= by_slot_.size()) return;
    const Member& member = by_slot_[id.slot()];
    if (!member.agent) return;
    // The component's fields the loops read span its first few lines after the vtable's.
    const char* agent = reinterpret_cast<const char*>(member.agent);
    __builtin_prefetch(agent + sizeof(Component));
    __builtin_prefetch(agent + sizeof(Component) + 64, 1);
    __builtin_prefetch(member.transform, 1);
}

bool NavSystem::OnMesh(const NavAgent& agent) const { return crowd_ && agent.crowd_id_.valid(); }

// ---- calls forwarded by the agent -------------------------------------------------------------

bool NavSystem::SetDestination(NavAgent& agent) {
    return OnMesh(agent) && crowd_->SetDestination(agent.crowd_id_, agent.destination_);
}

void NavSystem::ClearDestination(NavAgent& agent) {
    if (OnMesh(agent)) crowd_->ClearDestination(agent.crowd_id_);
}

void NavSystem::ApplyStopped(NavAgent& agent) {
    if (!OnMesh(agent) || agent.isStopped == agent.applied_stopped_) return;
    if (agent.isStopped) crowd_->Stop(agent.crowd_id_);
    else crowd_->Resume(agent.crowd_id_);
    agent.applied_stopped_ = agent.isStopped;
    if (agent.isStopped) agent.velocity_ = Vec3(0);
}

bool NavSystem::Warp(NavAgent& agent, const Vec3& position) {
    if (!crowd_) return false;
    if (!NearMesh(position)) {
        Log::Warning(AgentName(agent) + ": Warp: no navmesh near " + PointText(position));
        return false;
    }
    Transform& t = agent.transform();
    if (agent.crowd_id_.valid()) {
        if (!crowd_->Warp(agent.crowd_id_, position)) return false;
    } else {
        t.SetPosition(position);
        Join(agent);
        if (!agent.crowd_id_.valid()) return false;
    }
    t.SetPosition(*crowd_->Position(agent.crowd_id_));
    agent.velocity_ = Vec3(0);
    agent.synced_version_ = t.Version();
    agent.synced_position_ = t.position();
    return true;
}

bool NavSystem::HasPath(const NavAgent& agent) const {
    return OnMesh(agent) && crowd_->HasPath(agent.crowd_id_).value_or(false);
}

float NavSystem::RemainingDistance(const NavAgent& agent) const {
    if (OnMesh(agent)) return crowd_->RemainingDistance(agent.crowd_id_).value_or(0.0f);
    return agent.has_destination_ ? std::numeric_limits<float>::infinity() : 0.0f;
}

// ---- the frame ---------------------------------------------------------------------------------

// Hands the crowd what changed on the component since the last frame.
void NavSystem::SyncInputs(NavAgent& agent, Transform& t) {
    const nav::AgentId id = agent.crowd_id_;
    if (const std::uint64_t version = t.Version(); version != agent.synced_version_) {
        // Set by hand since the last frame: a new position warps the agent there; a turn alone
        // is the behaviour's business.
        const Vec3 position = t.position();
        const Vec3 moved = position - agent.synced_position_;
        if (glm::dot(moved, moved) > kHandMoveEpsilon * kHandMoveEpsilon) {
            if (NearMesh(position)) {
                crowd_->Warp(id, position);
                agent.holding_hand_position_ = true;
                agent.held_crowd_position_ = *crowd_->Position(id);
            } else {
                Leave(agent);
                Join(agent);  // fails and reports the spot; it rejoins when moved near the mesh
                return;
            }
        }
        agent.synced_version_ = version;
        agent.synced_position_ = position;
    }
    if (agent.speed != agent.applied_speed_) {
        crowd_->SetSpeed(id, agent.speed);
        agent.applied_speed_ = agent.speed;
    }
    if (agent.acceleration != agent.applied_acceleration_) {
        crowd_->SetAcceleration(id, agent.acceleration);
        agent.applied_acceleration_ = agent.acceleration;
    }
    ApplyStopped(agent);
}

// Moves the object of an agent the crowd moved to where the crowd put it. An agent it did not
// move (stopped, standing, or a far one between its steps) is not visited: its object and
// velocity stay as they are, so that nothing downstream (physics, the renderer) sees a change.
void NavSystem::WriteBack(NavAgent& agent, Transform& t, const nav::NavCrowd::Motion& moved, double now) {
    const auto turn_dt = static_cast<float>(now - agent.written_at_);
    agent.written_at_ = now;
    const Vec3 position = moved.position;
    agent.velocity_ = moved.velocity;
    if (agent.holding_hand_position_) {
        const Vec3 drift = position - agent.held_crowd_position_;
        if (glm::dot(drift, drift) <= kHandMoveEpsilon * kHandMoveEpsilon) return;  // still where it was put
        agent.holding_hand_position_ = false;
    }
    t.SetPosition(position);
    // Below a walking pace the crowd's velocity wobbles as it settles; keep the facing.
    const Vec3 v = agent.velocity_;
    if (agent.updateRotation && v.x * v.x + v.z * v.z > kTurnMinSpeed * kTurnMinSpeed) agent.TurnAlong(v, turn_dt);
    agent.synced_version_ = t.Version();
    agent.synced_position_ = t.position();
}

void NavSystem::OnAfterUpdate(float dt) {
    if (build_pending_) Build(engine_.scene());
    if (!crowd_) {
        for (NavAgent* a : agents_) engine_.Guard(*a, "navigate", [&] { a->StepStraight(dt); });
        return;
    }
    crowd_->SetDetailArea(detail_center(), detail_radius());
    // Only the agents due in this update: the others' inputs and hand moves wait for their own
    // step, and nothing overwrites their objects meanwhile.
    RetryWaiting();
    const std::vector<nav::AgentId>& due = crowd_->Due();
    due_.assign(due.begin(), due.end());  // a sync may add or remove agents
    // Thousands of agents a frame, each object not touched since its last step: components
    // and transforms are fetched a few ahead, so that the misses overlap.
    constexpr std::size_t kAhead = 6;
    for (std::size_t i = 0; i < due_.size(); ++i) {
        if (i + kAhead < due_.size()) FetchMember(due_[i + kAhead]);
        if (const Member* m = MemberOf(due_[i])) {
            NavAgent* a = m->agent;
            Transform* t = m->transform;
            engine_.Guard(*a, "navigate", [&] { SyncInputs(*a, *t); });
        }
    }
    crowd_->Update(dt);
    const double now = dt > 0.0f && std::isfinite(dt) ? clock_ + double(dt) : clock_;
    const std::vector<nav::NavCrowd::Motion>& moved = crowd_->MovedAgents();
    for (std::size_t i = 0; i < moved.size(); ++i) {
        if (i + kAhead < moved.size()) FetchMember(moved[i + kAhead].id);
        if (const Member* m = MemberOf(moved[i].id)) {
            NavAgent* a = m->agent;
            Transform* t = m->transform;
            engine_.Guard(*a, "navigate", [&] { WriteBack(*a, *t, moved[i], now); });
        }
    }
    clock_ = now;
}

}  // namespace st
