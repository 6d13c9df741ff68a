#include "engine/nav/path_planner.h"

#include "engine/nav/detour_util.h"

namespace st::nav {

bool PathPlanner::Init(const dtNavMesh* mesh, int max_nodes) {
    query_.reset(dtAllocNavMeshQuery());
    polygons_.resize(NavMesh::kMaxPathPolygons);
    filter_ = MakeWalkFilter();
    return query_ && dtStatusSucceed(query_->init(mesh, max_nodes));
}

void PathPlanner::Run(int iterations, const StartFn& start_of, const DeliverFn& deliver) {
    const dtQueryFilter& filter = filter_;
    int budget = iterations < 1 ? 1 : iterations;
    while (budget > 0 && (active_ || !queue_.empty())) {
        if (!active_) {
            current_ = queue_.front();
            queue_.pop_front();
            const std::optional<Start> start = start_of(current_);
            if (!start) continue;
            budget -= 1;  // the projections below cost about one iteration
            const std::optional<MeshPoint> end = ProjectDestination(*query_, filter, current_.destination);
            if (start->ref == 0 || !end) {
                deliver(Result{current_.slot, current_.ticket, PathStatus::None, {}, current_.destination});
                continue;
            }
            end_ref_ = end->ref;
            end_pos_ = end->position;
            float from[3], to[3];
            ToDetour(start->position, from);
            ToDetour(end_pos_, to);
            if (dtStatusFailed(query_->initSlicedFindPath(start->ref, end_ref_, from, to, &filter))) {
                deliver(Result{current_.slot, current_.ticket, PathStatus::None, {}, current_.destination});
                continue;
            }
            active_ = true;
        }
        int done = 0;
        const dtStatus status = query_->updateSlicedFindPath(budget, &done);
        budget -= done > 0 ? done : 1;
        if (dtStatusInProgress(status)) break;
        Finish(deliver);
    }
}

void PathPlanner::Finish(const DeliverFn& deliver) {
    active_ = false;
    int count = 0;
    const dtStatus status =
        query_->finalizeSlicedFindPath(polygons_.data(), &count, static_cast<int>(polygons_.size()));
    Result result{current_.slot, current_.ticket, PathStatus::None, {}, end_pos_};
    if (dtStatusFailed(status) || count == 0) {
        deliver(result);
        return;
    }
    result.polygons = std::span<const dtPolyRef>(polygons_.data(), static_cast<std::size_t>(count));
    result.status = PathStatus::Complete;
    const dtPolyRef last = result.polygons.back();
    if (last != end_ref_) {
        // Unreachable: go to the point of the last reached polygon nearest the destination.
        float want[3], closest[3];
        ToDetour(end_pos_, want);
        if (dtStatusSucceed(query_->closestPointOnPoly(last, want, closest, nullptr))) {
            result.end = ToGlm(closest);
            result.status = PathStatus::Partial;
        } else {
            result.status = PathStatus::None;
        }
    }
    deliver(result);
}

}  // namespace st::nav
