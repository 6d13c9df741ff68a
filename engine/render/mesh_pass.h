#pragma once
// GPU copies of the procedural meshes, each with its instance buffer, and the instanced draws:
// one draw call per mesh kind and range. Requires a current GL context.
#include <array>
#include <string>

#include <epoxy/gl.h>

#include "engine/render/frame_stats.h"
#include "engine/render/instance_batches.h"

namespace st::render {

class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool Init(std::string* error);
    // Copies this frame's instance arrays into the instance buffers.
    void Upload(const InstanceBatches& batches);
    // Draws `range` of `kind` with the bound program; counts into `stats`.
    void Draw(MeshKind kind, InstanceRange range, PassStats& stats) const;

private:
    struct GpuMesh {
        GLuint vertex_array = 0;
        GLuint vertex_buffer = 0;
        GLuint index_buffer = 0;
        GLuint instance_buffer = 0;
        GLsizei index_count = 0;
    };
    static void PointInstanceAttributes(std::uint32_t first);

    std::array<GpuMesh, kMeshKindCount> meshes_{};
};

}  // namespace st::render
