#pragma once
// Plans crowd paths under a per-update budget of A* iterations (engine-internal). Requests wait
// in order; one sliced Detour search runs at a time and may span several updates. Unlike
// dtCrowd's own path queue (8 slots, 100 iterations per update, 256-polygon results) it keeps up
// with many agents getting destinations at once and returns whole paths across a town.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <DetourNavMeshQuery.h>

#include <glm/vec3.hpp>

#include "engine/nav/navmesh.h"

namespace st::nav {

class PathPlanner {
public:
    struct Request {
        std::uint32_t slot = 0;
        std::uint32_t ticket = 0;  // the requester's destination serial; stale plans are dropped
        glm::vec3 destination{0.0f};
    };
    struct Start {
        dtPolyRef ref = 0;
        glm::vec3 position{0.0f};
    };
    struct Result {
        std::uint32_t slot = 0;
        std::uint32_t ticket = 0;
        PathStatus status = PathStatus::None;
        std::span<const dtPolyRef> polygons;  // valid during the delivery call only
        glm::vec3 end{0.0f};  // the destination on the mesh, or the closest reachable point
    };
    // Where the requester stands now, or nullopt when it no longer wants this plan.
    using StartFn = std::function<std::optional<Start>(const Request&)>;
    using DeliverFn = std::function<void(const Result&)>;

    // `heuristic_weight` >= 1: Detour's A* estimates the rest of a path by the straight
    // distance; costing every polygon at 1 / weight per unit makes that estimate count `weight`
    // times (a weighted A*: far fewer polygons expanded, paths at most `weight` times the
    // shortest). The costs only order the search; the paths carry no cost.
    bool Init(const dtNavMesh* mesh, int max_nodes, float heuristic_weight = 1.0f);
    void Enqueue(const Request& request) { queue_.push_back(request); }
    // Works through requests for at most `iterations` A* iterations (at least one step).
    void Run(int iterations, const StartFn& start_of, const DeliverFn& deliver);
    std::size_t pending() const { return queue_.size() + (active_ ? 1 : 0); }

private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    // False when it started the search again without the weight instead of delivering.
    bool Finish(const DeliverFn& deliver);

    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    // Detour keeps a pointer to the filter for the whole sliced search, which spans updates:
    // it must outlive every Run.
    dtQueryFilter filter_;
    // Without the weight: a destination that cannot be reached is searched again with it, so
    // that the path ends where the shortest-path search ends it (nearest the destination).
    dtQueryFilter exact_filter_;
    bool weighted_ = false;
    bool exact_search_ = false;  // the current search is the repeat without the weight
    dtPolyRef start_ref_ = 0;
    glm::vec3 start_pos_{0.0f};
    std::deque<Request> queue_;
    bool active_ = false;
    Request current_;
    dtPolyRef end_ref_ = 0;
    glm::vec3 end_pos_{0.0f};
    std::vector<dtPolyRef> polygons_;
};

}  // namespace st::nav
