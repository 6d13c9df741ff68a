#include "engine/render/instance_batches.h"

namespace st::render {
namespace {

enum Bucket : std::size_t { kBlendedPlain, kBlendedCaster, kOpaqueCaster, kOpaquePlain, kBucketCount };

Bucket BucketOf(const MeshInstance& mesh) {
    const bool blended = mesh.color.a < kOpaqueAlpha;
    if (blended) return mesh.cast_shadows ? kBlendedCaster : kBlendedPlain;
    return mesh.cast_shadows ? kOpaqueCaster : kOpaquePlain;
}

bool KnownKind(MeshKind kind) { return static_cast<int>(kind) < kMeshKindCount; }

}  // namespace

void InstanceBatches::Build(std::span<const MeshInstance> meshes) {
    std::array<std::array<std::uint32_t, kBucketCount>, kMeshKindCount> counts{};
    skipped_ = 0;
    for (const MeshInstance& mesh : meshes) {
        if (!KnownKind(mesh.mesh)) {
            ++skipped_;
            continue;
        }
        ++counts[static_cast<std::size_t>(mesh.mesh)][BucketOf(mesh)];
    }

    std::array<std::array<std::uint32_t, kBucketCount>, kMeshKindCount> cursor{};
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
        const auto& c = counts[k];
        KindInstances& kind = kinds_[k];
        std::uint32_t offset = 0;
        for (std::size_t b = 0; b < kBucketCount; ++b) {
            cursor[k][b] = offset;
            offset += c[b];
        }
        kind.instances.resize(offset);
        kind.blended = {0, c[kBlendedPlain] + c[kBlendedCaster]};
        kind.casters = {c[kBlendedPlain], c[kBlendedCaster] + c[kOpaqueCaster]};
        kind.opaque = {cursor[k][kOpaqueCaster], c[kOpaqueCaster] + c[kOpaquePlain]};
    }

    for (const MeshInstance& mesh : meshes) {
        if (!KnownKind(mesh.mesh)) continue;
        const auto k = static_cast<std::size_t>(mesh.mesh);
        std::uint32_t& slot = cursor[k][BucketOf(mesh)];
        kinds_[k].instances[slot++] = {mesh.model, mesh.color};
    }
}

}  // namespace st::render
