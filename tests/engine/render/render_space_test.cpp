// Engine space (left-handed, +Z forward, +X right) arrives in the renderer's right-handed
// space without mirroring the picture or turning meshes inside out.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/math.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/scene/render_space.h"

namespace st {
namespace {

// A side or height of 0 means the point is not checked on that axis.
struct ViewCase {
    const char* what;
    Vec3 camera_euler;  // degrees
    Vec3 point;         // engine space, camera at the origin
    int side;           // -1 left of centre, +1 right
    int height;         // -1 below, +1 above
};

// Eye space: +X right, +Y up, looking down -Z.
glm::vec3 Eye(const Vec3& camera_euler, const Vec3& point) {
    // With the camera at the origin only its rotation matters. The point must be converted to the
    // renderer's space first, because the view matrix expects it there.
    const glm::mat4 view = render_space::ViewMatrix(Vec3(0.0f), QuatFromEuler(camera_euler));
    return glm::vec3(view * glm::vec4(render_space::Point(point), 1.0f));
}

TEST(RenderSpace, CameraSeesEngineRightOnTheRightAndUpAbove) {
    // With a yaw of 90 the camera faces +X, so {10, 0, 2} lies 10 ahead. In a left-handed space
    // its right is then -Z, which puts the 2 along +Z on the left.
    const ViewCase cases[] = {
        {"ahead, right and up", {0, 0, 0}, {2, 1, 10}, +1, +1},
        {"ahead, left and down", {0, 0, 0}, {-2, -1, 10}, -1, -1},
        {"turned right (yaw 90): +Z is on the left", {0, 90, 0}, {10, 0, 2}, -1, 0},
        {"turned around (yaw 180): +X is on the left", {0, 180, 0}, {2, 0, -10}, -1, 0},
        {"looking down (pitch 90): +Z is up on screen", {90, 0, 0}, {0, -10, 2}, 0, +1},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 eye = Eye(c.camera_euler, c.point);
        EXPECT_LT(eye.z, 0.0f) << "the point is in front of the camera";
        if (c.side != 0) {
            // Multiplying by the expected sign lets one comparison serve both sides. The margin of
            // 0.5 is well under the offsets of 1 and 2 in the table, yet rules out a point that is
            // merely near the centre.
            EXPECT_GT(eye.x * static_cast<float>(c.side), 0.5f);
        }
        if (c.height != 0) {
            EXPECT_GT(eye.y * static_cast<float>(c.height), 0.5f);
        }
    }
}

// The normal of a triangle from its winding (counter-clockwise = front).
glm::vec3 WindingNormal(const render::MeshData& mesh, std::size_t triangle, const glm::mat4& model) {
    glm::vec3 p[3];
    for (int k = 0; k < 3; ++k) {
        p[k] = glm::vec3(model * glm::vec4(mesh.vertices[mesh.indices[triangle * 3 + k]].position, 1.0f));
    }
    // The corners are transformed before the cross product, so a model matrix that mirrors the
    // mesh reverses the result.
    return glm::cross(p[1] - p[0], p[2] - p[0]);
}

// Different angles on the three axes and an uneven scale leave no symmetry that could hide a
// swapped axis or sign. The scale is positive throughout, so the pose itself does not mirror
// anything.
Mat4 SomePose() {
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(3, 1, -2)) * glm::mat4_cast(QuatFromEuler({20, 35, 10}));
    return glm::scale(m, Vec3(2, 0.5f, 1.5f));
}

TEST(RenderSpace, ClosedMeshesStayOutwardFacing) {
    const Mat4 engine_world = SomePose();
    // Changing handedness on only one side of the matrix would make its determinant negative and
    // turn every triangle inside out.
    const glm::mat4 model = render_space::ModelMatrix(engine_world);
    const glm::vec3 centre(model * glm::vec4(0, 0, 0, 1));
    for (render::MeshKind kind : {render::MeshKind::Box, render::MeshKind::Sphere, render::MeshKind::Capsule,
                                  render::MeshKind::Cylinder}) {
        const render::MeshData mesh = render::BuildMesh(kind);
        int inward = 0;
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            const glm::vec3 a(model * glm::vec4(mesh.vertices[mesh.indices[t * 3]].position, 1.0f));
            // Any point on the triangle's plane gives the same product, so its first corner will
            // do. These meshes are convex, so the centre lies behind each face and an outward
            // normal gives a positive value.
            if (glm::dot(WindingNormal(mesh, t, model), a - centre) < 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << render::MeshKindName(kind);
    }
}

TEST(RenderSpace, PlaneFacesLocalUpAndQuadFacesLocalForward) {
    const Mat4 engine_world = SomePose();
    const glm::mat4 model = render_space::ModelMatrix(engine_world);
    // These angles must match the ones in SomePose. The scale can be left out because it acts
    // along the local axes, and the fronts tested lie on those axes, so it does not tilt them.
    const glm::mat3 rotation = glm::mat3_cast(QuatFromEuler({20, 35, 10}));
    const struct {
        render::MeshKind kind;
        Vec3 local_front;
    } cases[] = {{render::MeshKind::Plane, {0, 1, 0}}, {render::MeshKind::Quad, {0, 0, 1}}};
    for (const auto& c : cases) {
        const render::MeshData mesh = render::BuildMesh(c.kind);
        const glm::vec3 expected = render_space::Direction(rotation * c.local_front);
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            // With both vectors of unit length, 0.99 allows about 8 degrees between them; a
            // flipped face would give about -1.
            EXPECT_GT(glm::dot(glm::normalize(WindingNormal(mesh, t, model)), expected), 0.99f)
                << render::MeshKindName(c.kind) << " triangle " << t;
        }
    }
}

}  // namespace
}  // namespace st
