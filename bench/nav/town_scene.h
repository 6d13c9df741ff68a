#pragma once
// A town-sized benchmark scene, 400 x 550 units: a grid of 16 x 22 blocks 25 units apart, each
// a building (an obstacle box 17 x 17, 6 to 20 high) ringed by 8-unit streets, except a
// 100 x 50 plaza with an upper deck 4 units up, reached by a 16-step stair.
#include <cstdint>
#include <random>

#include "engine/nav/bake_input.h"

namespace st::nav::bench {

inline constexpr float kBlock = 25.0f;
inline constexpr float kStreetHalf = 4.0f;
inline constexpr int kBlocksX = 16;
inline constexpr int kBlocksZ = 22;
inline constexpr float kDeckY = 4.0f;
// The plaza covers blocks [6, 10) x [10, 12); its deck keeps the street half-width clear.
inline constexpr int kPlazaX0 = 6, kPlazaX1 = 10, kPlazaZ0 = 10, kPlazaZ1 = 12;

inline void Quad(BakeInput& in, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, NavArea area) {
    const auto base = static_cast<std::uint32_t>(in.vertices.size());
    in.vertices.insert(in.vertices.end(), {a, b, c, d});
    in.indices.insert(in.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    in.areas.insert(in.areas.end(), {area, area});
}

inline void Floor(BakeInput& in, float x0, float z0, float x1, float z1, float y, NavArea area) {
    Quad(in, {x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, area);
}

// A solid box: top of `top_area`, sides (and, when lifted, the bottom) of obstacle.
inline void Box(BakeInput& in, glm::vec3 lo, glm::vec3 hi, NavArea top_area) {
    const NavArea o = NavArea::Obstacle;
    Floor(in, lo.x, lo.z, hi.x, hi.z, hi.y, top_area);
    if (lo.y > 0.0f) Floor(in, lo.x, lo.z, hi.x, hi.z, lo.y, o);
    Quad(in, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, o);
    Quad(in, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, o);
    Quad(in, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, o);
    Quad(in, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, o);
}

inline bool InPlaza(int bx, int bz) { return bx >= kPlazaX0 && bx < kPlazaX1 && bz >= kPlazaZ0 && bz < kPlazaZ1; }

inline BakeInput MakeTown() {
    BakeInput in;
    const NavArea w = NavArea::Walkable;
    for (int bz = 0; bz < kBlocksZ; ++bz) {
        for (int bx = 0; bx < kBlocksX; ++bx) {
            const float x0 = float(bx) * kBlock, z0 = float(bz) * kBlock;
            const float x1 = x0 + kBlock, z1 = z0 + kBlock;
            const float s = kStreetHalf;
            if (InPlaza(bx, bz)) {
                Floor(in, x0, z0, x1, z1, 0.0f, w);  // open ground, under the deck too
                continue;
            }
            // Streets only: no ground under the building, so no closed-in islands.
            Floor(in, x0, z0, x1, z0 + s, 0.0f, w);
            Floor(in, x0, z1 - s, x1, z1, 0.0f, w);
            Floor(in, x0, z0 + s, x0 + s, z1 - s, 0.0f, w);
            Floor(in, x1 - s, z0 + s, x1, z1 - s, 0.0f, w);
            const float height = 6.0f + float((bx * 7 + bz * 13) % 15);
            Box(in, {x0 + s, 0.0f, z0 + s}, {x1 - s, height, z1 - s}, NavArea::Obstacle);
        }
    }
    // The upper deck, a 0.3 thick slab: ground below, walkable top above.
    const float dx0 = float(kPlazaX0) * kBlock + kStreetHalf, dx1 = float(kPlazaX1) * kBlock - kStreetHalf;
    const float dz0 = float(kPlazaZ0) * kBlock + kStreetHalf, dz1 = float(kPlazaZ1) * kBlock - kStreetHalf;
    Box(in, {dx0, kDeckY - 0.3f, dz0}, {dx1, kDeckY, dz1}, w);
    // The stair: 16 steps 0.25 high and 0.5 deep, 3 wide, climbing north onto the deck's south edge.
    const float stair_x = (dx0 + dx1) * 0.5f - 1.5f;
    for (int k = 0; k < 16; ++k) {
        const float zs = dz0 - 8.0f + 0.5f * float(k);
        Box(in, {stair_x, 0.0f, zs}, {stair_x + 3.0f, 0.25f * float(k + 1), zs + 0.5f}, w);
    }
    return in;
}

// Random points to walk to: anywhere along the streets, and one in ten on the deck.
class TownPoints {
public:
    explicit TownPoints(std::uint32_t seed) : rng_(seed) {}
    glm::vec3 Next() {
        if (Uniform(0.0f, 1.0f) < 0.1f) {
            const float x0 = float(kPlazaX0) * kBlock + kStreetHalf + 1.0f;
            const float x1 = float(kPlazaX1) * kBlock - kStreetHalf - 1.0f;
            const float z0 = float(kPlazaZ0) * kBlock + kStreetHalf + 1.0f;
            const float z1 = float(kPlazaZ1) * kBlock - kStreetHalf - 1.0f;
            return {Uniform(x0, x1), kDeckY, Uniform(z0, z1)};
        }
        // A street running along x (at a block's south edge) or along z (its west edge).
        const bool along_x = Uniform(0.0f, 1.0f) < 0.5f;
        const float line = float(std::uniform_int_distribution<int>(1, along_x ? kBlocksZ - 1 : kBlocksX - 1)(rng_)) * kBlock;
        const float across = Uniform(-kStreetHalf + 1.0f, kStreetHalf - 1.0f);
        if (along_x) return {Uniform(2.0f, float(kBlocksX) * kBlock - 2.0f), 0.0f, line + across};
        return {line + across, 0.0f, Uniform(2.0f, float(kBlocksZ) * kBlock - 2.0f)};
    }

private:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    std::mt19937 rng_;
};

}  // namespace st::nav::bench
