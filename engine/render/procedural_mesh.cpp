/*
 * Builds the unit meshes as vertex and index lists. Flat shapes come from AddFace; round ones are
 * profiles of Ring entries, bottom to top, that AddLathe turns about the Y axis, with AddDisc
 * closing the cylinder. The helpers append to a shared MeshData, so each takes its base index from
 * NextIndex before it pushes vertices. Triangles wind counter-clockwise seen from the side the
 * normal points to. MeshBoundingRadius states the sizes by hand, so it must follow any change to
 * the shapes.
 */
#include "engine/render/procedural_mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace st::render {
namespace {

std::uint32_t NextIndex(const MeshData& mesh) { return static_cast<std::uint32_t>(mesh.vertices.size()); }

// A flat rectangle from `origin` spanned by `u` and `v`; its normal is cross(u, v).
void AddFace(MeshData& mesh, glm::vec3 origin, glm::vec3 u, glm::vec3 v) {
    const glm::vec3 normal = glm::normalize(glm::cross(u, v));
    const std::uint32_t base = NextIndex(mesh);
    // Each face gets four vertices of its own, so normals stay flat at shared edges. The two
    // triangles share the diagonal from origin to origin + u + v.
    mesh.vertices.push_back({origin, normal});
    mesh.vertices.push_back({origin + u, normal});
    mesh.vertices.push_back({origin + u + v, normal});
    mesh.vertices.push_back({origin + v, normal});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Rows of vertices around the Y axis, each ring given by its height and radius plus the normal
// direction in the (radial, y) plane; consecutive rows are joined into quads.
struct Ring {
    float y = 0.0f;
    float radius = 0.0f;
    float normal_radial = 1.0f;
    float normal_y = 0.0f;
};

void AddLathe(MeshData& mesh, const std::vector<Ring>& rings, int segments) {
    const std::uint32_t base = NextIndex(mesh);
    const auto columns = static_cast<std::uint32_t>(segments + 1);  // seam column is duplicated
    for (const Ring& ring : rings) {
        for (int s = 0; s <= segments; ++s) {
            // The modulo gives the last column angle 0 again, so its positions equal the first
            // column's exactly and rounding can't open a crack at the seam.
            const float angle = glm::two_pi<float>() * static_cast<float>(s % segments) / static_cast<float>(segments);
            const float cx = std::sin(angle);
            const float cz = std::cos(angle);
            const glm::vec3 position{ring.radius * cx, ring.y, ring.radius * cz};
            const glm::vec3 normal = glm::normalize(glm::vec3{ring.normal_radial * cx, ring.normal_y, ring.normal_radial * cz});
            mesh.vertices.push_back({position, normal});
        }
    }
    // Rings run from bottom to top; (s, s+1) walks counter-clockwise seen from +Y.
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // a and b are neighbours on the lower ring, c and d sit above them. With 8 segments
            // there are 9 columns, so r = 1 and s = 2 give offsets from base of 11, 12, 20 and 21.
            const std::uint32_t a = base + r * columns + s;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + columns;
            const std::uint32_t d = c + 1;
            // On a ring of radius 0 the neighbours coincide, so the triangle with an edge on that
            // ring has no area and is dropped. A band at a pole keeps one triangle per segment.
            if (rings[r].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, b, d});
            if (rings[r + 1].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, d, c});
        }
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void AddDisc(MeshData& mesh, float y, float radius, float facing, int segments) {
    const glm::vec3 normal{0.0f, facing, 0.0f};
    const std::uint32_t centre = NextIndex(mesh);
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal});
    for (int s = 0; s < segments; ++s) {
        const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        mesh.vertices.push_back({{radius * std::sin(angle), y, radius * std::cos(angle)}, normal});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = centre + 1 + s;
        // Wraps the last segment to the first rim vertex: with 8 segments, s = 7 gives b = centre
        // + 1.
        const std::uint32_t b = centre + 1 + (s + 1) % static_cast<std::uint32_t>(segments);
        if (facing > 0.0f) {
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        }
    }
}

// Rings of a hemisphere cap of `radius` whose centre sits at `centre_y`; `upper` picks the half.
void AppendCapRings(std::vector<Ring>& rings, float centre_y, float radius, int cap_rings, bool upper) {
    for (int i = 0; i <= cap_rings; ++i) {
        // Latitude from the pole (+-90 degrees) to the equator (0), or back for the upper half.
        const float t = static_cast<float>(i) / static_cast<float>(cap_rings);
        // With 2 cap rings the lower half gives -90, -45 and 0 degrees, the upper half 0, 45 and
        // 90.
        const float latitude = upper ? t * glm::half_pi<float>() : (t - 1.0f) * glm::half_pi<float>();
        const float c = std::cos(latitude);
        const float s = std::sin(latitude);
        rings.push_back({centre_y + radius * s, radius * c, c, s});
    }
}

}  // namespace

MeshData BuildBox() {
    MeshData mesh;
    const float h = 0.5f;
    // In each call cross(u, v) points out of the box, which settles both the normal and the
    // winding.
    AddFace(mesh, {-h, -h, h}, {1, 0, 0}, {0, 1, 0});    // +Z
    AddFace(mesh, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0});   // -Z
    AddFace(mesh, {h, -h, h}, {0, 0, -1}, {0, 1, 0});    // +X
    AddFace(mesh, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0});   // -X
    AddFace(mesh, {-h, h, h}, {1, 0, 0}, {0, 0, -1});    // +Y
    AddFace(mesh, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1});   // -Y
    return mesh;
}

MeshData BuildSphere(int segments, int rings) {
    // Three segments are the fewest that enclose a volume. With a single ring step there would be
    // only the two poles and no triangles.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshData mesh;
    std::vector<Ring> lathe;
    for (int i = 0; i <= rings; ++i) {
        const float latitude = (static_cast<float>(i) / static_cast<float>(rings) - 0.5f) * glm::pi<float>();
        const float c = std::cos(latitude);
        const float s = std::sin(latitude);
        // The poles are set to exactly 0, since the cosine of a rounded 90 degrees need not be,
        // and AddLathe tests the radius.
        lathe.push_back({0.5f * s, i == 0 || i == rings ? 0.0f : 0.5f * c, c, s});
    }
    AddLathe(mesh, lathe, segments);
    return mesh;
}

MeshData BuildCapsule(int segments, int cap_rings) {
    segments = std::max(segments, 3);
    cap_rings = std::max(cap_rings, 1);
    const float radius = 0.5f;
    const float half_body = 0.5f;  // total height 2 = body 1 + two caps of 0.5
    MeshData mesh;
    std::vector<Ring> lathe;
    // The lower cap ends and the upper begins at the full radius, at y = -0.5 and y = 0.5, so the
    // quads that join those two rings form the straight body.
    AppendCapRings(lathe, -half_body, radius, cap_rings, false);
    AppendCapRings(lathe, half_body, radius, cap_rings, true);
    lathe.front().radius = 0.0f;
    lathe.back().radius = 0.0f;
    AddLathe(mesh, lathe, segments);
    return mesh;
}

MeshData BuildCylinder(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    AddLathe(mesh, {{-1.0f, 0.5f, 1.0f, 0.0f}, {1.0f, 0.5f, 1.0f, 0.0f}}, segments);
    // The discs bring their own rim vertices, so caps and side keep different normals at the edge.
    AddDisc(mesh, 1.0f, 0.5f, 1.0f, segments);
    AddDisc(mesh, -1.0f, 0.5f, -1.0f, segments);
    return mesh;
}

MeshData BuildPlane() {
    MeshData mesh;
    AddFace(mesh, {-0.5f, 0.0f, 0.5f}, {1, 0, 0}, {0, 0, -1});
    return mesh;
}

MeshData BuildQuad() {
    MeshData mesh;
    AddFace(mesh, {-0.5f, -0.5f, 0.0f}, {1, 0, 0}, {0, 1, 0});
    return mesh;
}

MeshData BuildMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box: return BuildBox();
        case MeshKind::Sphere: return BuildSphere();
        case MeshKind::Capsule: return BuildCapsule();
        case MeshKind::Cylinder: return BuildCylinder();
        case MeshKind::Plane: return BuildPlane();
        case MeshKind::Quad: return BuildQuad();
    }
    // MeshPass::Init reports an empty mesh as an error.
    return {};
}

// Measured from the mesh's origin and rounded up (the cube's half diagonal is about 0.86603), so
// culling doesn't drop a shape whose corner is still in view.
float MeshBoundingRadius(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box: return 0.8661f;       // half the diagonal of the unit cube
        case MeshKind::Sphere: return 0.5f;
        case MeshKind::Capsule: return 1.0f;
        case MeshKind::Cylinder: return 1.1181f;  // rim corner at (0.5, 1)
        case MeshKind::Plane: return 0.7072f;
        case MeshKind::Quad: return 0.7072f;
    }
    return 0.0f;
}

const char* MeshKindName(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box: return "Box";
        case MeshKind::Sphere: return "Sphere";
        case MeshKind::Capsule: return "Capsule";
        case MeshKind::Cylinder: return "Cylinder";
        case MeshKind::Plane: return "Plane";
        case MeshKind::Quad: return "Quad";
    }
    return "Unknown";
}

}  // namespace st::render
