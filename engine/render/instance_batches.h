#pragma once
// Sorts a frame's mesh instances into one instance array per mesh kind, laid out so that every
// pass draws a kind with a single contiguous range:
//   [blended, no shadow][blended, shadow][opaque, shadow][opaque, no shadow]
//    \______ blended _______/ \______ casters ______/
//                              \________ opaque _________/
// No GL here: MeshPass uploads the arrays.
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
    std::vector<InstanceAttributes> instances;
    InstanceRange blended;
    InstanceRange casters;
    InstanceRange opaque;
};

// Alpha below this draws blended.
inline constexpr float kOpaqueAlpha = 0.999f;

class InstanceBatches {
public:
    // Replaces the previous contents; keeps the arrays' storage between frames.
    void Build(std::span<const MeshInstance> meshes);

    const KindInstances& Kind(MeshKind kind) const { return kinds_[static_cast<std::size_t>(kind)]; }
    std::uint32_t skipped() const { return skipped_; }  // instances with an unknown mesh kind

private:
    std::array<KindInstances, kMeshKindCount> kinds_;
    std::uint32_t skipped_ = 0;
};

}  // namespace st::render
