#include "engine/render/instance_batches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace st::render {
namespace {

MeshInstance Make(MeshKind kind, float tag, float alpha, bool casts) {
    MeshInstance m;
    m.mesh = kind;
    m.model = glm::translate(glm::mat4{1.0f}, glm::vec3{tag, 0, 0});
    m.color = {tag, 0.0f, 0.0f, alpha};
    m.cast_shadows = casts;
    return m;
}

std::vector<float> Tags(const KindInstances& kind, InstanceRange range) {
    std::vector<float> tags;
    for (std::uint32_t i = range.first; i < range.first + range.count; ++i) tags.push_back(kind.instances[i].color.r);
    return tags;
}

TEST(RenderInstanceBatches, EveryPassGetsOneContiguousRangePerKind) {
    // Tags identify instances; their model matrix must travel with their colour.
    const std::vector<MeshInstance> meshes = {
        Make(MeshKind::Box, 1, 1.0f, true),   Make(MeshKind::Box, 2, 0.5f, false), Make(MeshKind::Box, 3, 1.0f, false),
        Make(MeshKind::Box, 4, 0.5f, true),   Make(MeshKind::Sphere, 5, 1.0f, true), Make(MeshKind::Box, 6, 1.0f, true),
        Make(MeshKind::Box, 7, 0.5f, false),
    };
    InstanceBatches batches;
    batches.Build(meshes);
    const KindInstances& box = batches.Kind(MeshKind::Box);
    ASSERT_EQ(box.instances.size(), 6u);
    EXPECT_EQ(Tags(box, box.opaque), (std::vector<float>{1, 6, 3}));
    EXPECT_EQ(Tags(box, box.casters), (std::vector<float>{4, 1, 6}));
    EXPECT_EQ(Tags(box, box.blended), (std::vector<float>{2, 7, 4}));
    for (const InstanceAttributes& a : box.instances) EXPECT_EQ(a.model[3].x, a.color.r);

    const KindInstances& sphere = batches.Kind(MeshKind::Sphere);
    EXPECT_EQ(Tags(sphere, sphere.opaque), (std::vector<float>{5}));
    EXPECT_EQ(Tags(sphere, sphere.casters), (std::vector<float>{5}));
    EXPECT_EQ(sphere.blended.count, 0u);
    EXPECT_TRUE(batches.Kind(MeshKind::Capsule).instances.empty());
}

TEST(RenderInstanceBatches, RebuildReplacesTheLastFrameAndUnknownKindsAreSkipped) {
    InstanceBatches batches;
    batches.Build(std::vector<MeshInstance>(10, Make(MeshKind::Quad, 1, 1.0f, true)));
    std::vector<MeshInstance> next = {Make(MeshKind::Quad, 2, 1.0f, false)};
    next.push_back(Make(static_cast<MeshKind>(42), 3, 1.0f, true));
    batches.Build(next);
    const KindInstances& quad = batches.Kind(MeshKind::Quad);
    EXPECT_EQ(quad.instances.size(), 1u);
    EXPECT_EQ(quad.casters.count, 0u);
    EXPECT_EQ(Tags(quad, quad.opaque), (std::vector<float>{2}));
    EXPECT_EQ(batches.skipped(), 1u);
}

}  // namespace
}  // namespace st::render
