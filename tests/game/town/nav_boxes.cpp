/*
 * Turns the NavGeometry components of a scene into boxes and answers point and ray questions about
 * them. CollectNavBoxes reads the fields through the registry and stores each box in its object's
 * local space together with the matrix that leads there. Contains and Intersect bring the
 * world-space input into that space, where the box is aligned with the axes, and FirstHit runs
 * Intersect over all boxes and keeps the nearest.
 */
#include "tests/game/town/nav_boxes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/registry.h"

namespace st::test {
namespace {

// On failure, out may already hold some of the components, so callers must not use it.
bool ReadVec3(const Json& j, glm::vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[std::size_t(i)].is_number()) return false;
        out[i] = j[std::size_t(i)].get<float>();
    }
    return true;
}

}  // namespace

std::vector<NavBox> CollectNavBoxes(const Scene& scene, std::string* error) {
    const Registry& reg = Registry::Get();
    const FieldInfo* center = reg.FindField("NavGeometry", "center");
    const FieldInfo* size = reg.FindField("NavGeometry", "size");
    const FieldInfo* area = reg.FindField("NavGeometry", "area");
    if (!center || !size || !area) {
        *error = "NavGeometry with fields center, size and area is not registered";
        // An empty result is also what a scene without such components gives; only the error text
        // tells the two apart.
        return {};
    }
    std::vector<NavBox> out;
    for (const auto& object : scene.objects()) {
        for (const auto& component : object->components()) {
            if (std::string_view(component->TypeName()) != "NavGeometry") continue;
            glm::vec3 c, s;
            const Json a = area->get(*component);
            if (!ReadVec3(center->get(*component), c) || !ReadVec3(size->get(*component), s) ||
                !(a.is_number_integer() || a.is_string())) {
                *error = object->Path() + ": unreadable NavGeometry fields";
                return {};
            }
            NavBox box;
            box.path = object->Path();
            // The area may be stored as a name or as a number; "Walkable" and 1 mean the same.
            box.walkable = a.is_string() ? a.get<std::string>() == "Walkable" : a.get<int>() == 1;
            box.to_local = glm::inverse(object->transform().WorldMatrix());
            box.lo = c - 0.5f * s;
            box.hi = c + 0.5f * s;
            out.push_back(std::move(box));
        }
    }
    return out;
}

bool Contains(const NavBox& box, const glm::vec3& p, float margin) {
    const glm::vec3 q = glm::vec3(box.to_local * glm::vec4(p, 1.0f));
    // The margin is in world units; the object's scale stretches local space, so compare there
    // against the local image of a world step along each axis.
    for (int i = 0; i < 3; ++i) {
        glm::vec3 step(0.0f);
        step[i] = margin;
        const float m = glm::length(glm::vec3(box.to_local * glm::vec4(step, 0.0f)));
        // Strict comparisons: a point exactly on a face, or exactly on the margin, is outside.
        if (!(q[i] > box.lo[i] + m && q[i] < box.hi[i] - m)) return false;
    }
    return true;
}

std::optional<RaySpan> Intersect(const NavBox& box, const glm::vec3& origin, const glm::vec3& dir) {
    const glm::vec3 o = glm::vec3(box.to_local * glm::vec4(origin, 1.0f));
    // With w = 0 the translation drops out. The direction is not normalised afterwards, so
    // distances along the ray mean the same in local and world space.
    const glm::vec3 d = glm::vec3(box.to_local * glm::vec4(dir, 0.0f));
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces would divide by almost zero. It either misses the
        // box or puts no limit on the span.
        if (std::abs(d[i]) < 1e-9f) {
            if (o[i] <= box.lo[i] || o[i] >= box.hi[i]) return std::nullopt;
            continue;
        }
        float t0 = (box.lo[i] - o[i]) / d[i];
        float t1 = (box.hi[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The ray is inside the box only while it is between all three pairs of faces, hence the
        // latest entry and the earliest exit.
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    if (exit < enter || exit <= 0.0f) return std::nullopt;
    return RaySpan{enter, exit};
}

std::optional<Hit> FirstHit(const std::vector<NavBox>& boxes, const glm::vec3& origin,
                            const glm::vec3& dir, float reach) {
    std::optional<Hit> best;
    for (const NavBox& box : boxes) {
        const auto span = Intersect(box, origin, dir);
        if (!span) continue;
        // Starting inside a box gives a negative entry, which counts as a hit at distance 0.
        const float at = std::max(span->enter, 0.0f);
        if (at > reach) continue;
        // On equal distances the earlier box stays. The hit points into the caller's vector, which
        // must outlive it.
        if (!best || at < best->distance) best = Hit{&box, at};
    }
    return best;
}

}  // namespace st::test
