#pragma once
// The NavGeometry boxes of a scene in world space, with the few queries the town checks need:
// is a point inside a box, and where does a vertical line first meet one.
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/scene.h"

namespace st::test {

struct NavBox {
    std::string path;
    bool walkable = false;
    glm::mat4 to_local{1.0f};  // world to the object's space
    glm::vec3 lo{-0.5f};       // the box in the object's space
    glm::vec3 hi{0.5f};
};

// Every NavGeometry component of the scene, inactive objects included. Fields are read through
// the class registry by name. Empty with *error set when the class or a field is missing.
std::vector<NavBox> CollectNavBoxes(const Scene& scene, std::string* error);

bool Contains(const NavBox& box, const glm::vec3& p, float margin = 1e-3f);

// Where the ray origin + t * dir (dir of unit length, world) is inside the box: [enter, exit]
// with enter < 0 when the origin is inside. nullopt when the line misses the box.
struct RaySpan {
    float enter = 0.0f;
    float exit = 0.0f;
};
std::optional<RaySpan> Intersect(const NavBox& box, const glm::vec3& origin, const glm::vec3& dir);

struct Hit {
    const NavBox* box = nullptr;
    float distance = 0.0f;  // 0 when the origin lies inside the box
};
// The first box a ray from `origin` along `dir` meets within `reach`.
std::optional<Hit> FirstHit(const std::vector<NavBox>& boxes, const glm::vec3& origin,
                            const glm::vec3& dir, float reach);

}  // namespace st::test
