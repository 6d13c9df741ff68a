#pragma once
// The benchmark town of town_scene.h as scene objects with NavGeometry, the way a scene file
// describes it: one ground box under everything, an obstacle box per building (its blocked
// volume keeps the ground inside it off the mesh), the plaza's deck and its stair.
#include <string>

#include "bench/nav/town_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_geometry.h"

namespace st::nav::bench {

inline void AddTownBox(Scene& scene, const std::string& name, glm::vec3 lo, glm::vec3 hi, NavArea area) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetLocalPosition((lo + hi) * 0.5f);
    NavGeometry& g = o.AddComponent<NavGeometry>();
    g.size = hi - lo;
    g.area = area;
}

inline void AddTownObjects(Scene& scene) {
    const float w = float(kBlocksX) * kBlock, d = float(kBlocksZ) * kBlock;
    AddTownBox(scene, "Ground", {0, -0.5f, 0}, {w, 0, d}, NavArea::Walkable);
    for (int bz = 0; bz < kBlocksZ; ++bz) {
        for (int bx = 0; bx < kBlocksX; ++bx) {
            if (InPlaza(bx, bz)) continue;
            const float x0 = float(bx) * kBlock + kStreetHalf, z0 = float(bz) * kBlock + kStreetHalf;
            const float height = 6.0f + float((bx * 7 + bz * 13) % 15);
            AddTownBox(scene, "Building" + std::to_string(bz * kBlocksX + bx), {x0, 0, z0},
                       {x0 + kBlock - 2 * kStreetHalf, height, z0 + kBlock - 2 * kStreetHalf}, NavArea::Obstacle);
        }
    }
    const float dx0 = float(kPlazaX0) * kBlock + kStreetHalf, dx1 = float(kPlazaX1) * kBlock - kStreetHalf;
    const float dz0 = float(kPlazaZ0) * kBlock + kStreetHalf, dz1 = float(kPlazaZ1) * kBlock - kStreetHalf;
    AddTownBox(scene, "Deck", {dx0, kDeckY - 0.3f, dz0}, {dx1, kDeckY, dz1}, NavArea::Walkable);
    const float stair_x = (dx0 + dx1) * 0.5f - 1.5f;
    for (int k = 0; k < 16; ++k) {
        const float zs = dz0 - 8.0f + 0.5f * float(k);
        AddTownBox(scene, "Step" + std::to_string(k), {stair_x, 0, zs}, {stair_x + 3, 0.25f * float(k + 1), zs + 0.5f},
                   NavArea::Walkable);
    }
    scene.CreateObject("NavSettings").AddComponent<NavMeshSettings>();  // the defaults
}

}  // namespace st::nav::bench
