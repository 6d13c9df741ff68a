#pragma once
// A synthetic town for measuring the renderer: blocks of box buildings and props on a ground
// plane, and persons of twelve primitive parts walking the streets. Deterministic.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/render_frame.h"

namespace st::render::bench {

struct TownPerson {
    glm::vec3 start{0.0f};
    glm::vec3 direction{0, 0, 1};
    float speed = 1.4f;
    float phase = 0.0f;
    Color shirt{1.0f};
    Color trousers{1.0f};
    Color hair{1.0f};
};

struct TestTown {
    std::vector<MeshInstance> scenery;  // ground plane and boxes; they never move
    std::vector<TownPerson> persons;
    float half_extent = 100.0f;  // the town spans [-half_extent, half_extent] in X and Z
};

inline constexpr int kPartsPerPerson = 12;

TestTown BuildTestTown(int boxes, int persons);

// Appends every person's parts, posed mid-stride at `time` seconds.
void PosePersons(const TestTown& town, float time, std::vector<MeshInstance>& out);

// The whole frame as a game camera above a street would see it, with a small HUD.
RenderFrame TownFrame(const TestTown& town, float time, glm::ivec2 target_size);

}  // namespace st::render::bench
