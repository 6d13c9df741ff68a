#pragma once
// GPU copies of the procedural meshes, each with an instance buffer per pass, and the instanced
// draws: one draw call per mesh kind and range. Requires a current GL context.
#include <array>
#include <string>

#include <epoxy/gl.h>

#include "engine/render/frame_stats.h"
#include "engine/render/instance_batches.h"

namespace st::render {

enum class InstanceSet : std::uint8_t { Scene, Shadow };

class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool Init(std::string* error);
    // Copies this frame's instance arrays into the instance buffers.
    void Upload(const InstanceBatches& batches);
    // Draws `range` of the kind's `set` with the bound program; counts into `stats`.
    void Draw(MeshKind kind, InstanceSet set, InstanceRange range, PassStats& stats) const;

private:
    struct GpuMesh {
        GLuint vertex_array = 0;
        GLuint vertex_buffer = 0;
        GLuint index_buffer = 0;
        std::array<GLuint, 2> instance_buffers{};  // by InstanceSet
        GLsizei index_count = 0;
    };
    static void PointInstanceAttributes(std::uint32_t first);

    std::array<GpuMesh, kMeshKindCount> meshes_{};
};

}  // namespace st::render
