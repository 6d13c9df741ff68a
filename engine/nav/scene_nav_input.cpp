/*
 * Gathers a scene's navigation boxes and settings into the input for a bake. CollectSceneNavInput
 * finds the settings first, then passes each active NavGeometry box to AppendNavBox, which adds
 * its triangles and, for obstacles, the volume they block. Components that cannot be used become
 * warnings and do not stop the collection.
 */
#include "engine/nav/scene_nav_input.h"

#include <array>
#include <cmath>

#include "engine/nav/nav_geometry.h"

namespace st::nav {
namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Active as the scene sets it: this object and all its parents.
bool ActiveInScene(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (!o->activeSelf()) return false;
    return !object.IsDestroyed();
}

// The prism an upright obstacle box fills: one box axis vertical, the other two horizontal.
// Floors from a climb below its bottom up to just under its top are inside it (a floor laid on
// its top stays).
void AddBlockedVolume(BakeInput& input, const Vec3& c, const std::array<Vec3, 3>& half, const BakeSettings& s) {
    int vertical = -1;
    for (int k = 0; k < 3; ++k) {
        const float len = glm::length(half[std::size_t(k)]);
        // Allows a lean of about 0.8 degrees. A box with no upright axis adds no volume, though
        // its faces are already in the input.
        if (std::abs(half[std::size_t(k)].y) > len * 0.9999f) vertical = k;
    }
    if (vertical < 0) return;
    const Vec3& a = half[std::size_t((vertical + 1) % 3)];
    const Vec3& b = half[std::size_t((vertical + 2) % 3)];
    // A sheared transform can leave one axis upright while another slopes; the footprint would
    // then not describe the box.
    if (std::abs(a.y) > 1e-3f * glm::length(a) || std::abs(b.y) > 1e-3f * glm::length(b)) return;
    const float h = std::abs(half[std::size_t(vertical)].y);
    BlockedVolume v;
    // A box from 0 to 2 with a climb of 0.4 and cells of 0.2 blocks heights from -0.4 to 1.8.
    v.y_min = c.y - h - s.agent_max_climb;
    v.y_max = c.y + h - s.cell_height;
    if (v.y_max <= c.y - h) return;  // thinner than a cell: nothing inside to block
    // The corners go around the rectangle in order; any other order would make the outline cross
    // itself.
    for (const Vec3& corner : {c + a + b, c - a + b, c - a - b, c + a - b}) v.footprint.emplace_back(corner.x, corner.z);
    input.blocked.push_back(std::move(v));
}

}  // namespace

bool AppendNavBox(BakeInput& input, const Mat4& world, const Vec3& center, const Vec3& size, NavArea area,
                  const BakeSettings& settings) {
    // Both refusals come before anything is appended, so a false return leaves input unchanged.
    if (!Finite(center) || !Finite(size) || size.x <= 0 || size.y <= 0 || size.z <= 0) return false;
    const Vec3 c = Vec3(world * Vec4(center, 1.0f));
    const std::array<Vec3, 3> half = {Vec3(world[0]) * (size.x * 0.5f), Vec3(world[1]) * (size.y * 0.5f),
                                      Vec3(world[2]) * (size.z * 0.5f)};
    // This is an eighth of the box's volume, 0 when the transform flattens it. The negated test
    // below also refuses NaN.
    const float volume = std::abs(glm::dot(half[0], glm::cross(half[1], half[2])));
    if (!Finite(c) || !Finite(half[0]) || !Finite(half[1]) || !Finite(half[2]) || !(volume > 1e-12f)) return false;

    const auto base = static_cast<std::uint32_t>(input.vertices.size());
    // The bits of i choose the sides: bit 0 for x, bit 1 for y, bit 2 for z. Corner 6 is at -x,
    // +y, +z.
    for (int i = 0; i < 8; ++i) {
        const float sx = (i & 1) ? 1.0f : -1.0f, sy = (i & 2) ? 1.0f : -1.0f, sz = (i & 4) ? 1.0f : -1.0f;
        input.vertices.push_back(c + half[0] * sx + half[1] * sy + half[2] * sz);
    }
    // Each face: its corners in order around it, and the axis and side it faces.
    struct Face {
        std::uint32_t q[4];
        int axis;
        float side;
    };
    constexpr Face faces[] = {{{0, 2, 6, 4}, 0, -1}, {{1, 3, 7, 5}, 0, 1}, {{0, 1, 5, 4}, 1, -1},
                              {{2, 3, 7, 6}, 1, 1},  {{0, 1, 3, 2}, 2, -1}, {{4, 5, 7, 6}, 2, 1}};
    for (const Face& f : faces) {
        // Mirroring transforms reverse the winding, so it is tested per face and not fixed in the
        // table. Untransformed, face 0, 2, 6, 4 has a normal along +x but faces -x; flipped, it
        // gives triangles 0, 4, 6 and 0, 6, 2.
        const Vec3 outward = half[std::size_t(f.axis)] * f.side;
        const Vec3& v0 = input.vertices[base + f.q[0]];
        const Vec3 n = glm::cross(input.vertices[base + f.q[1]] - v0, input.vertices[base + f.q[2]] - v0);
        // Recast takes a triangle's normal from its winding; it must face out of the box.
        const bool flip = glm::dot(n, outward) < 0.0f;
        const std::uint32_t a = base + f.q[0], b = base + f.q[flip ? 3 : 1], m = base + f.q[2],
                            d = base + f.q[flip ? 1 : 3];
        input.indices.insert(input.indices.end(), {a, b, m, a, m, d});
        // One area per triangle, two per face; areas must stay in step with indices.
        input.areas.insert(input.areas.end(), {area, area});
    }
    if (area == NavArea::Obstacle) AddBlockedVolume(input, c, half, settings);
    return true;
}

SceneNavInput CollectSceneNavInput(const Scene& scene) {
    SceneNavInput out;
    // Needs its own pass: obstacle volumes depend on the climb and cell height, and the settings
    // object may come after the geometry. The first enabled component wins.
    for (const auto& object : scene.objects()) {
        if (!ActiveInScene(*object)) continue;
        for (const NavMeshSettings* s : object->GetComponents<NavMeshSettings>()) {
            if (!s->enabled()) continue;
            if (out.settings_object.empty()) {
                out.settings = s->ToBakeSettings();
                out.settings_object = object->Path();
            } else {
                out.warnings.push_back("NavMeshSettings on " + object->Path() + " ignored: the scene's settings come from " +
                                       out.settings_object);
            }
        }
    }
    for (const auto& object : scene.objects()) {
        if (!ActiveInScene(*object)) continue;
        for (const NavGeometry* g : object->GetComponents<NavGeometry>()) {
            if (!g->enabled()) continue;
            if (AppendNavBox(out.input, object->transform().WorldMatrix(), g->center, g->size, g->area, out.settings))
                ++out.geometry_count;
            else
                out.warnings.push_back("NavGeometry on " + object->Path() +
                                       " skipped: its box needs a finite center and a size > 0 that its transform "
                                       "does not flatten");
        }
    }
    return out;
}

}  // namespace st::nav
