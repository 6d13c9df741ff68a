#pragma once
// Sorts a frame's mesh instances into per-kind instance arrays, one per pass, keeping only the
// instances that pass can see: the camera's array holds the visible ones as [opaque][blended],
// the shadow array the casters inside the light's box. Each pass then draws a kind with one
// call per contiguous range. No GL here: MeshPass uploads the arrays.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/render_frame.h"

namespace st::render {

// One instance as the vertex shader reads it (locations kInstanceModel, kInstanceColor).
struct InstanceAttributes {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};
static_assert(sizeof(InstanceAttributes) == 80, "instance layout is read by the vertex shader");

struct InstanceRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct KindInstances {
    std::vector<InstanceAttributes> scene;   // seen by the camera
    std::vector<InstanceAttributes> shadow;  // casting into the shadow map
    InstanceRange opaque;                    // into scene
    InstanceRange blended;                   // into scene, after the opaque ones
    InstanceRange casters;                   // all of shadow
};

// Alpha below this draws blended.
inline constexpr float kOpaqueAlpha = 0.999f;

class InstanceBatches {
public:
    // Replaces the previous contents; keeps the arrays' storage between frames. Without a
    // light matrix the shadow arrays stay empty.
    void Build(std::span<const MeshInstance> meshes, const glm::mat4& camera_view_projection,
               const glm::mat4* light_matrix);

    const KindInstances& Kind(MeshKind kind) const { return kinds_[static_cast<std::size_t>(kind)]; }
    std::uint32_t skipped() const { return skipped_; }  // instances with an unknown mesh kind

private:
    std::array<KindInstances, kMeshKindCount> kinds_;
    std::vector<std::uint8_t> visibility_;  // per instance, scratch
    std::uint32_t skipped_ = 0;
};

}  // namespace st::render
