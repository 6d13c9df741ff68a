/*
 * Keeps one vertex array per mesh kind on the GPU and draws ranges of instances from it. Init must
 * succeed first: it uploads the geometry once and sets up the attributes. Each frame, Upload
 * refills the two instance buffers per kind from the InstanceBatches, and Draw picks one buffer by
 * InstanceSet and a range within it. The range must come from the batches last uploaded, because
 * Draw does not check it against the buffer.
 */
#include "engine/render/mesh_pass.h"

#include <cstdint>

#include "engine/render/procedural_mesh.h"
#include "engine/render/shaders.h"

namespace st::render {
namespace {

// glVertexAttribPointer takes its byte offset into the bound buffer as a pointer.
const void* ByteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

}  // namespace

MeshPass::~MeshPass() {
    // GL ignores the name 0, so entries that Init never reached need no test.
    for (GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertex_array);
        const GLuint buffers[] = {mesh.vertex_buffer, mesh.index_buffer, mesh.instance_buffers[0],
                                  mesh.instance_buffers[1]};
        glDeleteBuffers(4, buffers);
    }
}

bool MeshPass::Init(std::string* error) {
    for (int k = 0; k < kMeshKindCount; ++k) {
        const MeshData data = BuildMesh(static_cast<MeshKind>(k));
        if (data.indices.empty()) {
            if (error != nullptr) *error = std::string("no geometry for mesh ") + MeshKindName(static_cast<MeshKind>(k));
            return false;
        }
        GpuMesh& mesh = meshes_[static_cast<std::size_t>(k)];
        glGenVertexArrays(1, &mesh.vertex_array);
        glGenBuffers(1, &mesh.vertex_buffer);
        glGenBuffers(1, &mesh.index_buffer);
        glGenBuffers(2, mesh.instance_buffers.data());
        glBindVertexArray(mesh.vertex_array);

        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertex_buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(shaders::kPosition);
        glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              ByteOffset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(shaders::kNormal);
        glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              ByteOffset(offsetof(MeshVertex, normal)));

        // The element buffer binding is stored in the bound vertex array, so Draw needs no bind of
        // its own for the indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.index_buffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.index_count = static_cast<GLsizei>(data.indices.size());

        glBindBuffer(GL_ARRAY_BUFFER, mesh.instance_buffers[0]);
        // A mat4 attribute takes four consecutive locations, one per column. The divisor of 1
        // advances it per instance instead of per vertex.
        for (unsigned column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(shaders::kInstanceModel + column);
            glVertexAttribDivisor(shaders::kInstanceModel + column, 1);
        }
        glEnableVertexAttribArray(shaders::kInstanceColor);
        glVertexAttribDivisor(shaders::kInstanceColor, 1);
        PointInstanceAttributes(0);
    }
    glBindVertexArray(0);
    return true;
}

// Core GL 3.3 has no base instance, so a range starts by moving the attribute pointers.
void MeshPass::PointInstanceAttributes(std::uint32_t first) {
    // For first = 3 the base is 3 * 80 = 240 bytes, and column 1 of the model starts at 240 + 16 =
    // 256. The vertex array and the instance buffer must both be bound before this call.
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(InstanceAttributes);
    for (unsigned column = 0; column < 4; ++column) {
        glVertexAttribPointer(shaders::kInstanceModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceAttributes),
                              ByteOffset(base + offsetof(InstanceAttributes, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(shaders::kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceAttributes),
                          ByteOffset(base + offsetof(InstanceAttributes, color)));
}

void MeshPass::Upload(const InstanceBatches& batches) {
    for (int k = 0; k < kMeshKindCount; ++k) {
        const KindInstances& kind = batches.Kind(static_cast<MeshKind>(k));
        const GpuMesh& mesh = meshes_[static_cast<std::size_t>(k)];
        // In the order of InstanceSet, whose value Draw uses as the buffer index.
        const std::vector<InstanceAttributes>* sets[] = {&kind.scene, &kind.shadow};
        for (std::size_t set = 0; set < 2; ++set) {
            const auto& instances = *sets[set];
            // The buffer keeps its old content, but the matching ranges have count 0 and Draw
            // returns early on those.
            if (instances.empty()) continue;
            glBindBuffer(GL_ARRAY_BUFFER, mesh.instance_buffers[set]);
            // Fresh storage each frame: the driver need not wait for last frame's draws.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceAttributes)),
                         instances.data(), GL_STREAM_DRAW);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void MeshPass::Draw(MeshKind kind, InstanceSet set, InstanceRange range, PassStats& stats) const {
    if (range.count == 0) return;
    const GpuMesh& mesh = meshes_[static_cast<std::size_t>(kind)];
    glBindVertexArray(mesh.vertex_array);
    // glVertexAttribPointer captures this binding, so it must come before the pointers are set;
    // the vertex array may still point at the other set's buffer.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instance_buffers[static_cast<std::size_t>(set)]);
    PointInstanceAttributes(range.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(range.count));
    glBindVertexArray(0);
    ++stats.draw_calls;
    stats.instances += range.count;
    // A box has 36 indices, so 5 instances add 12 * 5 = 60 triangles.
    stats.triangles += static_cast<std::uint64_t>(mesh.index_count / 3) * range.count;
}

}  // namespace st::render
