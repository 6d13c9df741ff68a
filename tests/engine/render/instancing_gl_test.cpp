// Instanced batching: any number of instances of a mesh kind cost one draw call per pass, and
// every instance is drawn with its own matrix and colour.
#include <gtest/gtest.h>

#include "engine/render/procedural_mesh.h"
#include "tests/engine/render/gl_fixture.h"

namespace st::render::testing {
namespace {

class RenderInstancingGl : public GlTest {};

constexpr int kColumns = 50;
constexpr int kRows = 40;  // 2,000 boxes

// A grid seen straight on through an orthographic camera, one world unit per cell.
CameraView GridCamera() {
    CameraView camera;
    camera.view = glm::lookAt(glm::vec3{0, 0, 10}, glm::vec3{0, 0, 0}, glm::vec3{0, 1, 0});
    camera.projection = glm::ortho(0.0f, float(kColumns), 0.0f, float(kRows), 0.1f, 100.0f);
    return camera;
}

glm::vec3 CellCentre(int column, int row) { return {column + 0.5f, row + 0.5f, 0.0f}; }

Color CellColor(int column, int row) {
    return {column / float(kColumns - 1), row / float(kRows - 1), (column + row) % 2 == 0 ? 1.0f : 0.0f, 1.0f};
}

TEST_F(RenderInstancingGl, TwoThousandBoxesAreOneDrawCallPerPassAndAllAppear) {
    RenderFrame frame = FlatFrame();
    frame.camera = GridCamera();
    frame.light.shadows = true;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            MeshInstance box = Instance(MeshKind::Box, CellCentre(column, row), glm::vec3{0.7f}, CellColor(column, row));
            box.cast_shadows = column % 2 == 0;  // casters and non-casters share the kind's buffer
            frame.meshes.push_back(box);
        }
    }
    const FrameStats stats = renderer()->Render(frame);
    const std::uint64_t box_triangles = BuildBox().TriangleCount();
    EXPECT_EQ(stats.mesh_instances, 2000u);
    EXPECT_EQ(stats.scene.draw_calls, 1u);
    EXPECT_EQ(stats.shadow.draw_calls, 1u);
    EXPECT_EQ(stats.scene.triangles, 2000u * box_triangles);
    EXPECT_EQ(stats.shadow.triangles, 1000u * box_triangles);
    EXPECT_EQ(stats.draw_calls, 2u);
    EXPECT_GT(stats.cpu_submit_ms, 0.0);

    const Image image = renderer()->ReadPixels();
    const glm::ivec2 cells[] = {{0, 0}, {49, 39}, {17, 23}, {48, 1}, {1, 38}, {25, 20}};
    for (const glm::ivec2 cell : cells) {
        const glm::ivec2 p = ScreenOf(frame.camera, CellCentre(cell.x, cell.y));
        const Color c = CellColor(cell.x, cell.y);
        EXPECT_TRUE(ColorNear(image.At(p.x, p.y), glm::ivec3{glm::vec3{c} * 255.0f + 0.5f}))
            << "cell " << cell.x << "," << cell.y;
    }
}

TEST_F(RenderInstancingGl, EveryKindCostsOneDrawCallPerPass) {
    RenderFrame frame = FlatFrame();
    frame.light.shadows = true;
    const MeshKind kinds[] = {MeshKind::Box,      MeshKind::Sphere, MeshKind::Capsule,
                              MeshKind::Cylinder, MeshKind::Plane,  MeshKind::Quad};
    std::uint64_t triangles = 0;
    for (MeshKind kind : kinds) {
        const int count = kind == MeshKind::Box ? 2000 : 300;
        for (int i = 0; i < count; ++i) {
            // A compact grid well inside the view, so culling keeps every instance.
            const glm::vec3 at{(i % 40) * 0.8f - 16.0f, (i / 40) * 0.8f - 20.0f, -30.0f};
            frame.meshes.push_back(Instance(kind, at, glm::vec3{0.3f}, {1, 1, 1, 1}));
        }
        triangles += static_cast<std::uint64_t>(count) * BuildMesh(kind).TriangleCount();
    }
    UiQuad quad;
    quad.rect = {0, 0, 10, 10};
    frame.ui.assign(50, quad);
    const FrameStats stats = renderer()->Render(frame);
    EXPECT_EQ(stats.shadow.draw_calls, 6u);
    EXPECT_EQ(stats.scene.draw_calls, 6u);
    EXPECT_EQ(stats.ui.draw_calls, 1u);
    EXPECT_EQ(stats.draw_calls, 13u);
    EXPECT_EQ(stats.scene.instances, 3500u);
    EXPECT_EQ(stats.shadow.instances, 3500u);
    EXPECT_EQ(stats.scene.triangles, triangles);
    EXPECT_EQ(stats.shadow.triangles, triangles);
    EXPECT_EQ(stats.ui.triangles, 100u);
    EXPECT_EQ(stats.triangles, 2 * triangles + 100u);
    EXPECT_EQ(stats.ui_quads, 50u);
}

TEST_F(RenderInstancingGl, CullingDropsUnseenInstancesButKeepsTheirShadows) {
    RenderFrame frame = FlatFrame();
    frame.light.shadows = true;
    frame.light.direction = {0, -1, 0};
    frame.light.color = glm::vec3{0.7f};
    frame.light.ambient = glm::vec3{0.3f};
    frame.camera = LookAt({0, 3, 10}, {0, 0, 0});
    frame.meshes.push_back(Instance(MeshKind::Plane, {0, 0, 0}, {60, 1, 60}, {1, 1, 1, 1}));
    // High above the view's top edge: not drawn, yet its shadow falls on the visible ground.
    frame.meshes.push_back(Instance(MeshKind::Box, {0, 30, 0}, {3, 1, 3}, {1, 0, 0, 1}));
    // Behind the camera and outside the light's box: drawn by neither pass.
    frame.meshes.push_back(Instance(MeshKind::Sphere, {0, 1, 200}, glm::vec3{1}, {1, 0, 0, 1}));
    const FrameStats stats = renderer()->Render(frame);
    EXPECT_EQ(stats.mesh_instances, 3u);
    EXPECT_EQ(stats.scene.instances, 1u);   // the ground
    EXPECT_EQ(stats.shadow.instances, 2u);  // ground and box
    EXPECT_EQ(stats.scene.draw_calls, 1u);
    const Image image = renderer()->ReadPixels();
    const glm::ivec2 under = ScreenOf(frame.camera, {0, 0, 0});
    const glm::ivec2 open = ScreenOf(frame.camera, {5, 0, 0});
    EXPECT_TRUE(ColorNear(image.At(under.x, under.y), {77, 77, 77}, 4));
    EXPECT_TRUE(ColorNear(image.At(open.x, open.y), {255, 255, 255}, 4));
}

}  // namespace
}  // namespace st::render::testing
