/*
 * Builds a repeatable random town as plain data and turns it into complete render frames without
 * any scene objects. BuildTestTown draws the scenery and the persons' traits once; TownFrame then
 * copies the scenery, has PosePersons append the body parts for the given time, and adds camera,
 * light, fog and HUD quads. Nothing is carried from one frame to the next: a person's place and
 * pose follow from the stored traits and the time alone, so frames can be made for different times
 * in whatever order.
 */
#include "bench/render/test_town.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

namespace st::render::bench {
namespace {

constexpr int kBlocksPerSide = 10;
constexpr float kBlockPitch = 20.0f;  // block plus street
constexpr float kBlockSize = 14.0f;

float Uniform(std::mt19937& rng, float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng() % 100000u) / 100000.0f;
}

Color Pastel(std::mt19937& rng) {
    return {Uniform(rng, 0.55f, 0.95f), Uniform(rng, 0.5f, 0.9f), Uniform(rng, 0.45f, 0.85f), 1.0f};
}

MeshInstance Part(MeshKind kind, const glm::mat4& model, Color color) {
    MeshInstance m;
    m.mesh = kind;
    m.model = model;
    m.color = color;
    return m;
}

glm::mat4 Scaled(const glm::mat4& m, glm::vec3 s) { return glm::scale(m, s); }

// A limb hanging from `joint`, swung about X by `angle`; the capsule is 2 units tall unscaled.
glm::mat4 Limb(const glm::mat4& joint, float angle, float length, float thickness) {
    const glm::mat4 swung = glm::rotate(joint, angle, glm::vec3{1, 0, 0});
    // Moving down by half the length puts the capsule's top at the joint. Its 2 units of height
    // are scaled by half the length, so a 0.44 limb gets a factor of 0.22.
    return Scaled(glm::translate(swung, {0, -length * 0.5f, 0}), {thickness, length * 0.5f, thickness});
}

// Gives the frame at the limb's lower end for the next limb to hang from. It keeps the rotation,
// so the next angle adds to this one, but carries no scale, which would distort the child.
glm::mat4 LimbEnd(const glm::mat4& joint, float angle, float length) {
    return glm::translate(glm::rotate(joint, angle, glm::vec3{1, 0, 0}), {0, -length, 0});
}

void AddPerson(const TownPerson& p, float time, float half_extent, std::vector<MeshInstance>& out) {
    // Walk along the street and wrap around the town.
    const float travelled = std::fmod(p.speed * time, 2.0f * half_extent);
    glm::vec3 position = p.start + p.direction * travelled;
    // The start lies below 100 and fmod keeps the distance under 200, so one subtraction is
    // enough: a start of 90 plus 30 travelled gives 120, which wraps to -80.
    for (int axis : {0, 2}) {
        if (position[axis] > half_extent) position[axis] -= 2.0f * half_extent;
    }
    // The body is modelled facing +Z, so X comes first in atan2: walking along +Z gives 0 and
    // along +X a quarter turn about Y.
    const float heading = std::atan2(p.direction.x, p.direction.z);
    const glm::mat4 body = glm::rotate(glm::translate(glm::mat4{1.0f}, position), heading, glm::vec3{0, 1, 0});
    // The step rate grows with walking speed, and the phase keeps persons of equal speed from
    // moving in step.
    const float stride = std::sin(time * p.speed * 4.0f + p.phase);
    const float swing = 0.5f * stride;
    const Color skin{0.96f, 0.80f, 0.69f, 1.0f};

    out.push_back(Part(MeshKind::Box, Scaled(glm::translate(body, {0, 0.95f, 0}), {0.34f, 0.2f, 0.2f}), p.trousers));
    out.push_back(Part(MeshKind::Box, Scaled(glm::translate(body, {0, 1.3f, 0}), {0.4f, 0.5f, 0.22f}), p.shirt));
    out.push_back(Part(MeshKind::Sphere, Scaled(glm::translate(body, {0, 1.68f, 0}), glm::vec3{0.26f}), skin));
    out.push_back(Part(MeshKind::Sphere, Scaled(glm::translate(body, {0, 1.74f, -0.02f}), {0.28f, 0.18f, 0.28f}), p.hair));
    // Four limbs a side and the four parts above make the twelve of kPartsPerPerson; TownFrame
    // reserves by that constant, so it has to follow a change here.
    for (float side : {-1.0f, 1.0f}) {
        const glm::mat4 shoulder = glm::translate(body, {side * 0.26f, 1.52f, 0});
        // The arm takes the opposite sign to the leg on the same side, so the two swing against
        // each other.
        const float arm = -side * swing;
        out.push_back(Part(MeshKind::Capsule, Limb(shoulder, arm, 0.3f, 0.08f), p.shirt));
        out.push_back(Part(MeshKind::Capsule, Limb(LimbEnd(shoulder, arm, 0.3f), -0.3f, 0.28f, 0.07f), skin));
        const glm::mat4 hip = glm::translate(body, {side * 0.1f, 0.9f, 0});
        const float leg = side * swing;
        const float knee = 0.4f * std::max(0.0f, -side * stride);  // bend on the back swing
        out.push_back(Part(MeshKind::Capsule, Limb(hip, leg, 0.44f, 0.1f), p.trousers));
        out.push_back(Part(MeshKind::Capsule, Limb(LimbEnd(hip, leg, 0.44f), knee, 0.44f, 0.09f), p.trousers));
    }
}

}  // namespace

TestTown BuildTestTown(int boxes, int persons) {
    TestTown town;
    town.half_extent = kBlocksPerSide * kBlockPitch * 0.5f;
    // The fixed seed gives the same town on each run, which keeps measurements comparable.
    // Changing the number or order of draws below alters the rest of the town.
    std::mt19937 rng(20240601u);
    MeshInstance ground;
    ground.mesh = MeshKind::Plane;
    ground.model = glm::scale(glm::mat4{1.0f}, glm::vec3{2.0f * town.half_extent + 40.0f, 1.0f, 2.0f * town.half_extent + 40.0f});
    ground.color = {0.45f, 0.5f, 0.42f, 1.0f};
    ground.cast_shadows = false;
    town.scenery.push_back(ground);

    const int blocks = kBlocksPerSide * kBlocksPerSide;
    for (int i = 0; i < boxes; ++i) {
        const int block = i % blocks;
        // Column and row come from the remainder and the integer quotient: block 37 is column 7,
        // row 3, so its corner is at X 43, Z -37.
        const glm::vec2 block_min{-town.half_extent + (block % kBlocksPerSide) * kBlockPitch + 3.0f,
                                  -town.half_extent + (block / kBlocksPerSide) * kBlockPitch + 3.0f};
        const bool building = (i / blocks) % 4 == 0;  // a quarter are buildings, the rest props
        const glm::vec3 size = building ? glm::vec3{Uniform(rng, 3, 6), Uniform(rng, 4, 14), Uniform(rng, 3, 6)}
                                        : glm::vec3{Uniform(rng, 0.4f, 2.0f), Uniform(rng, 0.4f, 2.5f), Uniform(rng, 0.4f, 2.0f)};
        const glm::vec3 centre{block_min.x + Uniform(rng, size.x * 0.5f, kBlockSize - size.x * 0.5f), size.y * 0.5f,
                               block_min.y + Uniform(rng, size.z * 0.5f, kBlockSize - size.z * 0.5f)};
        MeshInstance box;
        box.mesh = MeshKind::Box;
        // Vertices are scaled first, then turned, then moved, so the size applies along the box's
        // own axes. The turn is in radians, at most about 17 degrees.
        box.model = glm::scale(glm::rotate(glm::translate(glm::mat4{1.0f}, centre), Uniform(rng, 0, 0.3f), glm::vec3{0, 1, 0}), size);
        box.color = Pastel(rng);
        town.scenery.push_back(box);
    }

    for (int i = 0; i < persons; ++i) {
        TownPerson p;
        const bool along_z = i % 2 == 0;
        const float street = -town.half_extent + static_cast<float>(rng() % kBlocksPerSide) * kBlockPitch + 1.5f +
                             Uniform(rng, -0.8f, 0.8f);
        const float along = Uniform(rng, -town.half_extent, town.half_extent);
        p.start = along_z ? glm::vec3{street, 0, along} : glm::vec3{along, 0, street};
        p.direction = along_z ? glm::vec3{0, 0, 1} : glm::vec3{1, 0, 0};
        p.speed = Uniform(rng, 1.0f, 1.8f);
        p.phase = Uniform(rng, 0.0f, 6.28f);
        p.shirt = Pastel(rng);
        p.trousers = {Uniform(rng, 0.1f, 0.3f), Uniform(rng, 0.1f, 0.3f), Uniform(rng, 0.2f, 0.5f), 1.0f};
        p.hair = {Uniform(rng, 0.05f, 0.3f), Uniform(rng, 0.03f, 0.2f), 0.03f, 1.0f};
        town.persons.push_back(p);
    }
    return town;
}

void PosePersons(const TestTown& town, float time, std::vector<MeshInstance>& out) {
    for (const TownPerson& p : town.persons) AddPerson(p, time, town.half_extent, out);
}

RenderFrame TownFrame(const TestTown& town, float time, glm::ivec2 target_size) {
    RenderFrame frame;
    frame.target_size = target_size;
    // A target of zero height is treated as 1 high, which avoids a division by zero.
    const float aspect = static_cast<float>(target_size.x) / static_cast<float>(std::max(target_size.y, 1));
    // Behind and above a walker on the street x = 0, looking down the street and over the blocks.
    frame.camera.view = glm::lookAt(glm::vec3{0, 6, 36}, glm::vec3{1.5f, 0.5f, 12}, glm::vec3{0, 1, 0});
    frame.camera.projection = glm::perspective(glm::radians(55.0f), aspect, 0.3f, 400.0f);
    frame.clear_color = {0.62f, 0.76f, 0.92f, 1.0f};
    frame.fog = {{0.62f, 0.76f, 0.92f, 1.0f}, 60.0f, 220.0f};
    frame.light.direction = {-0.45f, -1.0f, -0.35f};
    frame.light.color = glm::vec3{0.75f};
    frame.light.ambient = glm::vec3{0.4f};
    frame.light.shadow_distance = 70.0f;
    // Reserving before the copy leaves room for the persons, so appending them does not
    // reallocate: 2,001 scenery items and 300 persons need 5,601 places.
    frame.meshes.reserve(town.scenery.size() + town.persons.size() * kPartsPerPerson);
    frame.meshes = town.scenery;
    PosePersons(town, time, frame.meshes);

    // A HUD: a clock panel and a row of buttons.
    const auto quad = [&](float x, float y, float w, float h, Color c) {
        UiQuad q;
        q.rect = {x, y, w, h};
        q.color = c;
        frame.ui.push_back(q);
    };
    quad(16, 16, 220, 48, {0, 0, 0, 0.45f});
    for (int i = 0; i < 6; ++i) {
        // Quads are placed by their top left corner in pixels, so 96 up from the bottom leaves 24
        // below a button 72 high.
        quad(static_cast<float>(target_size.x) - 90.0f * (i + 1), static_cast<float>(target_size.y) - 96.0f, 72, 72,
             {1, 1, 1, 0.6f});
    }
    return frame;
}

}  // namespace st::render::bench
