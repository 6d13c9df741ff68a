/*
 * Works through queued path requests one at a time, spreading each search over as many Run calls
 * as its budget needs. Run starts a search, advances it and hands it to Finish, which delivers the
 * path or starts a second, unweighted search. Init must succeed before the first Run, and the
 * members describing the current search must stay unchanged while active_ is set.
 */
#include "engine/nav/path_planner.h"

#include "engine/nav/detour_util.h"

namespace st::nav {

bool PathPlanner::Init(const dtNavMesh* mesh, int max_nodes, float heuristic_weight) {
    query_.reset(dtAllocNavMeshQuery());
    polygons_.resize(NavMesh::kMaxPathPolygons);
    filter_ = MakeWalkFilter();
    exact_filter_ = MakeWalkFilter();
    weighted_ = heuristic_weight > 1.0f;
    for (int area = 0; area < DT_MAX_AREAS; ++area) filter_.setAreaCost(area, 1.0f / heuristic_weight);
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
            // A request no longer wanted is dropped without a delivery and costs no budget.
            if (!start) continue;
            budget -= 1;  // the projections below cost about one iteration
            const std::optional<MeshPoint> end = ProjectDestination(*query_, filter, current_.destination);
            if (start->ref == 0 || !end) {
                deliver(Result{current_.slot, current_.ticket, PathStatus::None, {}, current_.destination});
                continue;
            }
            end_ref_ = end->ref;
            end_pos_ = end->position;
            start_ref_ = start->ref;
            start_pos_ = start->position;
            exact_search_ = false;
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
        // Charges at least 1 even when Detour reports no iterations, so the loop ends.
        budget -= done > 0 ? done : 1;
        // The budget ran out mid-search; active_ stays set and the next Run resumes here.
        if (dtStatusInProgress(status)) break;
        // Finish cleared active_ but has begun the unweighted search, so the flag is set again and
        // the remaining budget goes to it.
        if (!Finish(deliver)) active_ = true;
    }
}

bool PathPlanner::Finish(const DeliverFn& deliver) {
    active_ = false;
    int count = 0;
    const dtStatus status =
        query_->finalizeSlicedFindPath(polygons_.data(), &count, static_cast<int>(polygons_.size()));
    Result result{current_.slot, current_.ticket, PathStatus::None, {}, end_pos_};
    if (dtStatusFailed(status) || count == 0) {
        deliver(result);
        return true;
    }
    if (weighted_ && !exact_search_ && polygons_[static_cast<std::size_t>(count) - 1] != end_ref_) {
        float from[3], to[3];
        ToDetour(start_pos_, from);
        ToDetour(end_pos_, to);
        // Set before the restart so that the second Finish delivers instead of searching again. If
        // the restart fails, the weighted result still in polygons_ is delivered below.
        exact_search_ = true;
        if (!dtStatusFailed(query_->initSlicedFindPath(start_ref_, end_ref_, from, to, &exact_filter_))) return false;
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
    return true;
}

}  // namespace st::nav
