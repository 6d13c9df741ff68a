#pragma once
// The navigation system. When a scene activates and it has NavGeometry, it builds the bake input
// from it, loads the navmesh from the cache or bakes it (stored in the data directory's
// navmesh-cache, see navmesh_cache_dir.h), and makes the crowd every enabled NavAgent walks in.
// A scene without NavGeometry has no mesh: its agents walk in straight lines, as they also do
// when the bake fails (one error line says why). The bake runs on the main thread during the
// activation (a town takes most of a second); `schooltown --bake-navmesh SCENE` fills the cache
// ahead so that activation only loads (milliseconds). Each frame, after the per-frame steps, it
// moves the agents: it hands the crowd what changed on the components the crowd steps in this
// frame (every agent in full detail, the far ones whose step falls in it), steps the crowd and
// writes back the ones it moved, so a frame costs in proportion to what is due, not to the
// population. Agents off the mesh are tried again when their objects move.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/agent_id.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/navmesh.h"
#include "engine/nav/navmesh_cache.h"

namespace st {

class NavAgent;
class Transform;


// What the last scene activation did for navigation.
struct NavBuildReport {
    std::size_t geometry_count = 0;  // NavGeometry boxes in the scene (0: straight-line scene)
    bool has_mesh = false;
    nav::CacheSource source = nav::CacheSource::Baked;
    std::filesystem::path cache_file;  // empty when no cache directory could be used
    bool cache_stored = false;         // the mesh is in cache_file (loaded from it or written)
    int tiles = 0;
    std::size_t polygons = 0;
    std::string error;  // why there is no mesh although there is geometry
};

class NavSystem : public EngineSystem {
public:
    explicit NavSystem(Engine& engine);
    ~NavSystem() override;

    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    void OnAfterUpdate(float dt) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnSceneActivated(Scene& scene) override;
    std::size_t AgentCount() const { return agents_.size(); }

    // Where bakes are cached; empty (the default) for the data directory's navmesh-cache.
    void SetCacheDirectory(std::filesystem::path dir) { cache_dir_ = std::move(dir); }
    // Builds the navigation of the live scene again (after the system is made in a running
    // scene this happens on its own at the next frame).
    void Rebuild();

    // Full crowd detail only within the engine's detail area (Engine::detailArea(), moved along by
    // NavDetailArea; see NavCrowd::SetDetailArea), taken at each update. None: every agent in
    // full detail (the default).
    Vec3 detail_center() const { return engine_.detailArea().centre; }
    float detail_radius() const { return engine_.detailArea().radius; }

    const NavBuildReport& lastBuild() const { return report_; }
    bool hasNavMesh() const { return mesh_ != nullptr; }
    const nav::NavMesh* navMesh() const { return mesh_.get(); }
    nav::NavCrowd* crowd() { return crowd_.get(); }
    // The mesh's polygons as triangles with their area, for a debug view; empty without a mesh.
    const nav::NavDebugMesh& DebugMesh() const;

    // For NavAgent: membership and the calls it forwards.
    bool OnMesh(const NavAgent& agent) const;
    bool SetDestination(NavAgent& agent);
    void ClearDestination(NavAgent& agent);
    void ApplyStopped(NavAgent& agent);
    bool Warp(NavAgent& agent, const Vec3& position);
    bool HasPath(const NavAgent& agent) const;
    float RemainingDistance(const NavAgent& agent) const;

private:
    void Clear();
    void Build(Scene& scene);
    bool NearMesh(const Vec3& position) const;
    void Join(NavAgent& agent);
    void Leave(NavAgent& agent);
    void Wait(NavAgent& agent);
    void StopWaiting(NavAgent& agent);
    void RetryWaiting();
    void SyncInputs(NavAgent& agent, Transform& t);
    void WriteBack(NavAgent& agent, Transform& t, const nav::NavCrowd::Motion& moved, double now);

    // The agent in a crowd slot, with its id and object's transform, so that the frame's loops
    // find both (and fetch them ahead) without first touching the component.
    struct Member {
        NavAgent* agent = nullptr;
        Transform* transform = nullptr;
        std::uint32_t id = 0;  // AgentId::value
    };
    const Member* MemberOf(nav::AgentId id) const;
    // Asks for a member's component and transform lines ahead of their visit.
    void FetchMember(nav::AgentId id) const;

    Engine& engine_;
    std::vector<NavAgent*> agents_;
    std::vector<Member> by_slot_;     // the agent in each crowd slot
    std::vector<NavAgent*> waiting_;  // registered but not in the crowd (off the mesh, crowd full)
    std::vector<nav::AgentId> due_;   // the crowd's agents due in this frame
    double clock_ = 0.0;              // the time the frames so far covered
    std::filesystem::path cache_dir_;
    bool build_pending_ = true;  // made after the scene activated: build at the next frame
    NavBuildReport report_;
    std::unique_ptr<nav::NavMesh> mesh_;
    std::unique_ptr<nav::NavCrowd> crowd_;
    mutable std::optional<nav::NavDebugMesh> debug_mesh_;
};

}  // namespace st
