/*
 * Checks how InstanceBatches::Build sorts a frame's mesh instances into two arrays per mesh kind:
 * one for the scene pass, split into opaque and blended ranges, and one for the shadow casters.
 * Each instance carries a number in its red channel, so a range can be read back as a list of tags
 * and compared with the submission order. The camera and light matrices are fixed, which lets a
 * case be worked out by hand from its position and scale. The tests read only the sorted arrays
 * and draw nothing.
 */
#include "engine/render/instance_batches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace st::render {
namespace {

// Camera at the origin looking down -Z; the light looks straight down on the box x, z in [-10, 10].
const glm::mat4 kCamera = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f) *
                          glm::lookAt(glm::vec3{0, 0, 0}, glm::vec3{0, 0, -1}, glm::vec3{0, 1, 0});
// The up vector is -Z because the light looks along -Y, and an up vector of Y would be parallel to
// that and give lookAt no usable basis. From y = 50 a depth of 0 to 100 covers y from 50 down to
// -50.
const glm::mat4 kLight = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 100.0f) *
                         glm::lookAt(glm::vec3{0, 50, 0}, glm::vec3{0, 0, 0}, glm::vec3{0, 0, -1});

// The default position, 5 ahead of the camera and near the middle of the light's box, is visible
// to both passes, so tests that are not about culling can leave it out.
MeshInstance Make(MeshKind kind, float tag, float alpha, bool casts, glm::vec3 at = {0, 0, -5},
                  glm::vec3 scale = glm::vec3{1.0f}) {
    MeshInstance m;
    m.mesh = kind;
    m.model = glm::scale(glm::translate(glm::mat4{1.0f}, at), scale);
    m.color = {tag, 0.0f, 0.0f, alpha};
    m.cast_shadows = casts;
    return m;
}

// 14 long, centred at z = 6: it spans z in [-1, 13].
MeshInstance LyingCapsule() {
    MeshInstance m = Make(MeshKind::Capsule, 1, 1, true);
    // The scale applies first, then the turn about X that lays the capsule's long Y axis along Z,
    // then the move. The centre is behind the camera, but the end at z = -1 is past the near plane
    // at z = -0.1, so a test of the centre alone would drop it.
    m.model = glm::scale(glm::rotate(glm::translate(glm::mat4{1.0f}, {0, 0, 6}), glm::radians(90.0f), glm::vec3{1, 0, 0}),
                         {1, 7, 1});
    return m;
}

// Reads the tags back through the range's offset and count, so a wrong offset shows up as wrong
// tags and not just as a wrong number.
std::vector<float> Tags(const std::vector<InstanceAttributes>& set, InstanceRange range) {
    std::vector<float> tags;
    for (std::uint32_t i = range.first; i < range.first + range.count; ++i) tags.push_back(set[i].color.r);
    return tags;
}

TEST(RenderInstanceBatches, EachPassGetsOneContiguousRangePerKindInSubmissionOrder) {
    // Box 4 is both blended and a caster, and box 3 is opaque but casts nothing, so opacity and
    // casting must be decided separately. The sphere sits between boxes to show that kinds are
    // separated without disturbing the order within each.
    const std::vector<MeshInstance> meshes = {
        Make(MeshKind::Box, 1, 1.0f, true),   Make(MeshKind::Box, 2, 0.5f, false), Make(MeshKind::Box, 3, 1.0f, false),
        Make(MeshKind::Box, 4, 0.5f, true),   Make(MeshKind::Sphere, 5, 1.0f, true), Make(MeshKind::Box, 6, 1.0f, true),
        Make(MeshKind::Box, 7, 0.5f, false),
    };
    InstanceBatches batches;
    batches.Build(meshes, kCamera, &kLight);
    const KindInstances& box = batches.Kind(MeshKind::Box);
    EXPECT_EQ(Tags(box.scene, box.opaque), (std::vector<float>{1, 3, 6}));
    EXPECT_EQ(Tags(box.scene, box.blended), (std::vector<float>{2, 4, 7}));
    EXPECT_EQ(Tags(box.shadow, box.casters), (std::vector<float>{1, 4, 6}));
    // Three opaque and three blended boxes; the casters live in their own array and add nothing
    // here.
    EXPECT_EQ(box.scene.size(), 6u);
    // The model matrix travels with its colour.
    for (const InstanceAttributes& a : box.scene) EXPECT_EQ(a.model[3].z, -5.0f);

    const KindInstances& sphere = batches.Kind(MeshKind::Sphere);
    EXPECT_EQ(Tags(sphere.scene, sphere.opaque), (std::vector<float>{5}));
    EXPECT_EQ(Tags(sphere.shadow, sphere.casters), (std::vector<float>{5}));
    EXPECT_EQ(sphere.blended.count, 0u);
    EXPECT_TRUE(batches.Kind(MeshKind::Capsule).scene.empty());
}

TEST(RenderInstanceBatches, EachPassKeepsWhatItCanSee) {
    // Each mesh is tested against the camera's volume and the light's volume independently. The
    // scaled plane has its centre 30 behind the camera, yet it spans z from -10 to 70; at z = -10
    // the view reaches down to about y = -5.8, so its surface at y = -3 is seen.
    const struct {
        const char* name;
        MeshInstance mesh;
        bool in_view;
        bool in_shadow;
    } cases[] = {
        {"ahead, under the light", Make(MeshKind::Box, 1, 1, true, {0, 0, -5}), true, true},
        {"behind the camera, under the light", Make(MeshKind::Box, 1, 1, true, {0, 0, 5}), false, true},
        {"ahead, beyond the light's box", Make(MeshKind::Box, 1, 1, true, {0, 0, -40}), true, false},
        {"far to the side", Make(MeshKind::Sphere, 1, 1, true, {200, 0, 0}), false, false},
        {"centre outside, scaled into view", Make(MeshKind::Plane, 1, 1, true, {0, -3, 30}, {80, 1, 80}), true, true},
        {"long capsule lying along Z behind the camera, its end in view", LyingCapsule(), true, true},
        {"not a caster", Make(MeshKind::Box, 1, 1, false, {0, 0, -5}), true, false},
        {"beyond the far plane", Make(MeshKind::Cylinder, 1, 1, true, {0, 0, -150}), false, false},
    };
    InstanceBatches batches;
    for (const auto& c : cases) {
        const MeshInstance& mesh = c.mesh;
        batches.Build(std::vector<MeshInstance>{mesh}, kCamera, &kLight);
        const KindInstances& kind = batches.Kind(mesh.mesh);
        // All the cases have alpha 1, so the opaque count alone tells whether the scene pass kept
        // the mesh.
        EXPECT_EQ(kind.opaque.count, c.in_view ? 1u : 0u) << c.name;
        EXPECT_EQ(kind.casters.count, c.in_shadow ? 1u : 0u) << c.name;
    }
}

TEST(RenderInstanceBatches, WithoutALightNothingCasts) {
    InstanceBatches batches;
    // The quads ask to cast shadows, so only the null light matrix can account for an empty caster
    // range.
    batches.Build(std::vector<MeshInstance>(3, Make(MeshKind::Quad, 1, 1.0f, true)), kCamera, nullptr);
    EXPECT_EQ(batches.Kind(MeshKind::Quad).opaque.count, 3u);
    EXPECT_EQ(batches.Kind(MeshKind::Quad).casters.count, 0u);
}

TEST(RenderInstanceBatches, RebuildReplacesTheLastFrameAndUnknownKindsAreSkipped) {
    InstanceBatches batches;
    // Ten casting quads come first so that anything left over from this build would show in the
    // sizes checked after the second, which has one quad that casts nothing.
    batches.Build(std::vector<MeshInstance>(10, Make(MeshKind::Quad, 1, 1.0f, true)), kCamera, &kLight);
    std::vector<MeshInstance> next = {Make(MeshKind::Quad, 2, 1.0f, false)};
    // 42 matches no mesh kind; the instance must be counted as skipped and must not be used to
    // pick a batch.
    next.push_back(Make(static_cast<MeshKind>(42), 3, 1.0f, true));
    batches.Build(next, kCamera, &kLight);
    const KindInstances& quad = batches.Kind(MeshKind::Quad);
    EXPECT_EQ(Tags(quad.scene, quad.opaque), (std::vector<float>{2}));
    EXPECT_EQ(quad.scene.size(), 1u);
    EXPECT_EQ(quad.casters.count, 0u);
    EXPECT_EQ(batches.skipped(), 1u);
}

}  // namespace
}  // namespace st::render
