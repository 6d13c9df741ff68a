/*
 * Fills an engine's scene with a random but repeatable town made of game objects and components.
 * BuildSceneTown places the camera, sun, fog and ground first, then boxes on a grid of blocks,
 * persons on the streets between them, and finally the HUD. The random values come from one
 * generator with a fixed seed, so an added, removed or reordered draw shifts the values of
 * everything drawn after it. Once built, the persons move themselves: a StreetWalker advances each
 * one on update while its Animator plays the walk.
 */
#include "bench/render/scene_town.h"

#include <random>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/character_renderer.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/render_settings.h"
#include "engine/ui/widgets.h"

namespace st::bench {
namespace {

constexpr int kBlocksPerSide = 10;
// Each 20-unit cell holds a 14-unit block with 3 units of street on either side; ten cells make
// the town 200 wide, from -100 to 100.
constexpr float kBlockPitch = 20.0f;
constexpr float kBlockSize = 14.0f;
constexpr float kHalfExtent = kBlocksPerSide * kBlockPitch * 0.5f;

// The sequence of mt19937 is fixed by the standard, while std::uniform_real_distribution may
// differ between libraries. A remainder of 50000 with lo 3 and hi 6 gives 4.5.
float Uniform(std::mt19937& rng, float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng() % 100000u) / 100000.0f;
}

Color Pastel(std::mt19937& rng) {
    return {Uniform(rng, 0.55f, 0.95f), Uniform(rng, 0.5f, 0.9f), Uniform(rng, 0.45f, 0.85f), 1.0f};
}

// Walks its object along a street and wraps around the town.
class StreetWalker : public Behaviour {
    ST_COMPONENT(StreetWalker)
public:
    Vec3 direction{0, 0, 1};
    float speed = 1.4f;
    void Update() override {
        Vec3 p = transform().position() + direction * speed * Time::deltaTime();
        // Testing the upper edge is enough because BuildSceneTown gives only +X or +Z as
        // direction. Subtracting the full 200 keeps the overshoot, so 100.5 becomes -99.5.
        for (int axis : {0, 2}) {
            if (p[axis] > kHalfExtent) p[axis] -= 2.0f * kHalfExtent;
        }
        transform().SetPosition(p);
    }
};

// One point serves as both anchors and the pivot, so the rectangle keeps a fixed size and its
// position is an offset from that corner of the parent.
UiRect& Rect(GameObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
    UiRect& r = o.AddComponent<UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

void AddHud(Scene& scene) {
    GameObject& canvas = scene.CreateObject("HUD");
    canvas.AddComponent<UiRect>();
    canvas.AddComponent<Canvas>();
    GameObject& clock = scene.CreateObject("Clock", &canvas);
    Rect(clock, {0, 1}, {16, -16}, {220, 48});
    clock.AddComponent<Image>().color = {0, 0, 0, 0.45f};
    GameObject& text = scene.CreateObject("Time", &clock);
    UiRect& fill = text.AddComponent<UiRect>();
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    fill.sizeDelta = {0, 0};
    Text& t = text.AddComponent<Text>();
    t.text = "08:15 月曜日";
    t.fontSize = 24;
    t.color = {1, 1, 1, 1};
    t.alignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < 6; ++i) {
        GameObject& button = scene.CreateObject("Button" + std::to_string(i), &canvas);
        // Buttons run leftwards from the bottom right corner, at offsets -18, -108 and so on to
        // -468; 72 wide and 90 apart, they have gaps of 18.
        Rect(button, {1, 0}, {-90.0f * static_cast<float>(i) - 18.0f, 24}, {72, 72});
        button.AddComponent<Image>().color = {1, 1, 1, 0.6f};
    }
}

}  // namespace

SceneTownCounts BuildSceneTown(Engine& engine, int boxes, int persons) {
    Scene& scene = engine.scene();
    std::mt19937 rng(20240601u);

    GameObject& camera = scene.CreateObject("Camera");
    camera.transform().SetPosition({0, 6, -36});
    camera.transform().LookAt({1.5f, 0.5f, -12});
    Camera& c = camera.AddComponent<Camera>();
    c.fieldOfView = 55;
    c.farClip = 400;
    c.clearColor = {0.62f, 0.76f, 0.92f, 1};

    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().LookAt(Vec3(-0.45f, -1.0f, 0.35f));
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    light.color = {0.75f, 0.75f, 0.75f, 1};
    light.ambient = {0.4f, 0.4f, 0.4f, 1};
    light.shadowDistance = 70;
    RenderSettings& fog = sun.AddComponent<RenderSettings>();
    // The fog has the clear colour and is full at 220, before the far clip at 400, so distant
    // boxes fade into the background instead of being cut off.
    fog.fog = true;
    fog.fogColor = {0.62f, 0.76f, 0.92f, 1};
    fog.fogStart = 60;
    fog.fogEnd = 220;

    GameObject& ground = scene.CreateObject("Ground");
    ground.transform().SetLocalScale(Vec3(2.0f * kHalfExtent + 40.0f, 1.0f, 2.0f * kHalfExtent + 40.0f));
    MeshRenderer& g = ground.AddComponent<MeshRenderer>();
    g.mesh = MeshShape::Plane;
    g.color = {0.45f, 0.5f, 0.42f, 1};
    g.castShadows = false;

    GameObject& town = scene.CreateObject("Town");
    const int blocks = kBlocksPerSide * kBlocksPerSide;
    for (int i = 0; i < boxes; ++i) {
        const int block = i % blocks;
        const Vec2 block_min{-kHalfExtent + static_cast<float>(block % kBlocksPerSide) * kBlockPitch + 3.0f,
                             -kHalfExtent + static_cast<float>(block / kBlocksPerSide) * kBlockPitch + 3.0f};
        // Boxes are dealt to the 100 blocks in rounds, and one round in four is buildings: boxes 0
        // to 99, 400 to 499 and so on. With 2,000 boxes a block gets 5 buildings and 15 props.
        const bool building = (i / blocks) % 4 == 0;
        const Vec3 size = building ? Vec3{Uniform(rng, 3, 6), Uniform(rng, 4, 14), Uniform(rng, 3, 6)}
                                   : Vec3{Uniform(rng, 0.4f, 2.0f), Uniform(rng, 0.4f, 2.5f), Uniform(rng, 0.4f, 2.0f)};
        GameObject& box = scene.CreateObject("Box" + std::to_string(i), &town);
        // The centre stays half a size away from the block's edges, so a width of 6 leaves 3 to 11
        // along X. Half the height up, the box stands on the ground.
        box.transform().SetPosition({block_min.x + Uniform(rng, size.x * 0.5f, kBlockSize - size.x * 0.5f), size.y * 0.5f,
                                     block_min.y + Uniform(rng, size.z * 0.5f, kBlockSize - size.z * 0.5f)});
        box.transform().SetEulerAngles({0, Uniform(rng, 0, 17), 0});
        box.transform().SetLocalScale(size);
        box.AddComponent<MeshRenderer>().color = Pastel(rng);
    }

    GameObject& people = scene.CreateObject("People");
    for (int i = 0; i < persons; ++i) {
        const bool along_z = i % 2 == 0;
        const float street = -kHalfExtent + static_cast<float>(rng() % kBlocksPerSide) * kBlockPitch + 1.5f +
                             Uniform(rng, -0.8f, 0.8f);
        const float along = Uniform(rng, -kHalfExtent, kHalfExtent);
        GameObject& person = scene.CreateObject("Person" + std::to_string(i), &people);
        person.transform().SetPosition(along_z ? Vec3{street, 0, along} : Vec3{along, 0, street});
        const Vec3 direction = along_z ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
        // LookAt takes a point, not a direction, so the position has to be set first.
        person.transform().LookAt(person.transform().position() + direction);
        StreetWalker& walker = person.AddComponent<StreetWalker>();
        walker.direction = direction;
        walker.speed = Uniform(rng, 1.0f, 1.8f);
        CharacterRenderer& model = person.AddComponent<CharacterRenderer>();
        model.topColor = Pastel(rng);
        model.bottomColor = {Uniform(rng, 0.1f, 0.3f), Uniform(rng, 0.1f, 0.3f), Uniform(rng, 0.2f, 0.5f), 1};
        model.hairColor = {Uniform(rng, 0.05f, 0.3f), Uniform(rng, 0.03f, 0.2f), 0.03f, 1};
        Animator& animator = person.AddComponent<Animator>();
        animator.Play("Walk");
        animator.speed = Uniform(rng, 0.8f, 1.2f);
    }
    AddHud(scene);
    return {boxes, persons};
}

}  // namespace st::bench
