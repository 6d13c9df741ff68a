/*
 * Culls and sorts instances with a counting sort in two passes over the input. The first tests
 * each bounding sphere against the camera and light volumes, stores the result in visibility_ and
 * counts per mesh kind. The counts then size the arrays and fix the ranges, and the second pass
 * writes each instance into its slot. Both passes must class an instance alike, or slots and
 * counts would disagree. Input order is kept within each range.
 */
#include "engine/render/instance_batches.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/frustum.h"
#include "engine/render/procedural_mesh.h"

namespace st::render {
namespace {

constexpr std::uint8_t kUnknownKind = 1;
constexpr std::uint8_t kInView = 2;
constexpr std::uint8_t kInShadow = 4;

bool KnownKind(MeshKind kind) { return static_cast<int>(kind) < kMeshKindCount; }

bool Blended(const MeshInstance& mesh) { return mesh.color.a < kOpaqueAlpha; }

// The world-space bounding sphere of the unit mesh under the model matrix.
float WorldRadius(const MeshInstance& mesh) {
    // The longest column is the largest axis scale, so a sphere mesh of radius 0.5 scaled by (1,
    // 2, 3) gets 0.5 * 3 = 1.5. Squares are compared so that one root is enough.
    const glm::mat4& m = mesh.model;
    const float squared = std::max({glm::dot(glm::vec3{m[0]}, glm::vec3{m[0]}), glm::dot(glm::vec3{m[1]}, glm::vec3{m[1]}),
                                    glm::dot(glm::vec3{m[2]}, glm::vec3{m[2]})});
    return MeshBoundingRadius(mesh.mesh) * std::sqrt(squared);
}

}  // namespace

void InstanceBatches::Build(std::span<const MeshInstance> meshes, const glm::mat4& camera_view_projection,
                            const glm::mat4* light_matrix) {
    const Frustum view = Frustum::FromMatrix(camera_view_projection);
    // The identity only fills in for an absent light; the null test in the loop keeps this frustum
    // from being used then.
    const Frustum light = Frustum::FromMatrix(light_matrix != nullptr ? *light_matrix : glm::mat4{1.0f});
    std::array<std::uint32_t, kMeshKindCount> opaque{};
    std::array<std::uint32_t, kMeshKindCount> blended{};
    std::array<std::uint32_t, kMeshKindCount> casters{};
    visibility_.resize(meshes.size());
    skipped_ = 0;

    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const MeshInstance& mesh = meshes[i];
        if (!KnownKind(mesh.mesh)) {
            visibility_[i] = kUnknownKind;
            ++skipped_;
            continue;
        }
        const auto k = static_cast<std::size_t>(mesh.mesh);
        const glm::vec3 centre{mesh.model[3]};
        const float radius = WorldRadius(mesh);
        std::uint8_t flags = 0;
        if (view.Intersects(centre, radius)) {
            flags |= kInView;
            ++(Blended(mesh) ? blended : opaque)[k];
        }
        if (light_matrix != nullptr && mesh.cast_shadows && light.Intersects(centre, radius)) {
            flags |= kInShadow;
            ++casters[k];
        }
        visibility_[i] = flags;
    }

    std::array<std::uint32_t, kMeshKindCount> next_opaque{};
    std::array<std::uint32_t, kMeshKindCount> next_blended{};
    std::array<std::uint32_t, kMeshKindCount> next_caster{};
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
        KindInstances& kind = kinds_[k];
        kind.scene.resize(opaque[k] + blended[k]);
        kind.shadow.resize(casters[k]);
        kind.opaque = {0, opaque[k]};
        // With 3 opaque and 2 blended instances, scene holds 5, opaque is {0, 3}, blended is {3,
        // 2} and next_blended starts at 3.
        kind.blended = {opaque[k], blended[k]};
        kind.casters = {0, casters[k]};
        next_blended[k] = opaque[k];
    }

    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const std::uint8_t flags = visibility_[i];
        // An unknown kind would index past the end of kinds_.
        if ((flags & kUnknownKind) != 0) continue;
        const MeshInstance& mesh = meshes[i];
        const auto k = static_cast<std::size_t>(mesh.mesh);
        const InstanceAttributes attributes{mesh.model, mesh.color};
        if ((flags & kInView) != 0) {
            std::uint32_t& slot = Blended(mesh) ? next_blended[k] : next_opaque[k];
            kinds_[k].scene[slot++] = attributes;
        }
        if ((flags & kInShadow) != 0) kinds_[k].shadow[next_caster[k]++] = attributes;
    }
}

}  // namespace st::render
