#pragma once
// Bakes a tiled Detour navmesh from a triangle soup with Recast: each tile is voxelised, filtered
// for the agent, partitioned into regions and turned into polygons on its own, so a bake is
// deterministic for the same input and settings whatever the number of worker threads.
#include <cstdint>
#include <string>

#include "engine/nav/bake_input.h"
#include "engine/nav/navmesh_data.h"

namespace st::nav {

// Bumped whenever the bake pipeline changes what it produces, so old caches stop matching.
inline constexpr std::uint32_t kBakePipelineVersion = 2;

struct BakeResult {
    NavMeshData mesh;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// threads: tiles baked in parallel (1 = on the calling thread). Pure: no globals, no log; safe
// to call from a worker thread.
BakeResult Bake(const BakeInput& input, const BakeSettings& settings, int threads = 1);

// The hash of everything a bake depends on: the input, the settings and the pipeline version.
std::uint64_t BakeKey(const BakeInput& input, const BakeSettings& settings);

}  // namespace st::nav
