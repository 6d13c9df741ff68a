// Gathering a RenderFrame from scene components: which camera draws, what each component
// contributes, and how hiding, disabling and destroying objects take them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_pose.h"
#include "engine/anim/quadruped_pose.h"
#include "engine/core/engine.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/character_renderer.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/render_settings.h"
#include "engine/render/scene/render_world.h"
#include "engine/render/scene/scene_frame.h"
#include "engine/render/scene/vehicle_model.h"

namespace st {
namespace {

// Twice as wide as high, so a mix-up of the two axes shows in the results. The centre is at pixel
// (320, 160).
constexpr glm::ivec2 kTarget{640, 320};

class SceneGather : public ::testing::Test {
protected:
    // A fixed step makes animation and rotor results repeatable: each Tick advances time by 0.1 s,
    // so 30 ticks are 3 s.
    SceneGather() : engine_(EngineConfig{.deterministic = true, .fixed_frame_dt = 0.1f}) {}

    // The position is local, so with a parent it is an offset from that parent. The scene owns the
    // object; the reference must not be used once the object has been destroyed.
    GameObject& Object(const char* name, Vec3 position = Vec3(0.0f), GameObject* parent = nullptr) {
        GameObject& o = engine_.scene().CreateObject(name, parent);
        o.transform().SetLocalPosition(position);
        return o;
    }
    // The default position is ten units back on Z. An unrotated camera looks along +Z, so objects
    // near the origin are in front of it.
    Camera& AddCamera(const char* name, float depth, Vec3 position = {0, 1, -10}) {
        Camera& c = Object(name, position).AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
    // Every call reuses frame_, so a check for empty meshes also proves that the previous gather's
    // contents were cleared. No Tick is needed to see a changed field or a hidden object, only for
    // time to pass or a destruction to take effect.
    SceneView Gather(SceneFrameCounts* counts = nullptr) {
        return GatherSceneFrame(engine_.System<RenderWorld>(), kTarget, engine_.time().time, frame_, counts);
    }

    Engine engine_;
    render::RenderFrame frame_;
};

TEST_F(SceneGather, HighestDepthCameraDrawsAndTheOneShownLastWinsATie) {
    Camera& walk = AddCamera("Walk", 0);
    Camera& bike = AddCamera("Bike", 0);
    Camera& inner = AddCamera("Inner", 5);
    EXPECT_EQ(Gather().camera, &inner);

    // Hiding the depth 5 camera leaves two at depth 0, so only the tie rule can decide.
    inner.gameObject().SetActive(false);
    EXPECT_EQ(Gather().camera, &bike);  // equal depths: enabled last
    bike.gameObject().SetActive(false);
    // Both cameras are hidden and then shown again with Bike last, so Bike wins by the order of
    // showing. Disabling just its component afterwards must drop it as well, although its object
    // stays active.
    walk.gameObject().SetActive(false);
    walk.gameObject().SetActive(true);
    bike.gameObject().SetActive(true);
    EXPECT_EQ(Gather().camera, &bike);
    bike.SetEnabled(false);
    EXPECT_EQ(Gather().camera, &walk);
    walk.clearColor = {0.25f, 0.5f, 0.75f, 1};
    Gather();
    EXPECT_EQ(frame_.clear_color, glm::vec4(0.25f, 0.5f, 0.75f, 1));

    // Destruction takes effect in the Tick. With Walk gone, Inner hidden and Bike disabled, no
    // camera is left to draw.
    engine_.Destroy(&walk.gameObject());
    engine_.Tick();
    SceneFrameCounts counts;
    Object("Box").AddComponent<MeshRenderer>();
    EXPECT_EQ(Gather(&counts).camera, nullptr);
    EXPECT_TRUE(frame_.meshes.empty()) << "without a camera nothing 3-D is drawn";
    // The frame still held Walk's clear colour from the gather above, so opaque black here shows
    // that it is reset and not left over.
    EXPECT_EQ(frame_.clear_color, glm::vec4(0, 0, 0, 1));
}

TEST_F(SceneGather, MeshRenderersGiveTheirKindColourShadowFlagAndPlacement) {
    AddCamera("Camera", 0);
    GameObject& parent = Object("Parent", {10, 0, 0});
    GameObject& child = Object("Child", {0, 2, 0}, &parent);
    MeshRenderer& r = child.AddComponent<MeshRenderer>();
    r.mesh = MeshShape::Cylinder;
    r.color = {1, 0, 0, 0.5f};
    r.castShadows = false;
    r.offset = {0, 1, 0};
    r.scale = {2, 2, 2};
    Gather();
    ASSERT_EQ(frame_.meshes.size(), 1u);
    const render::MeshInstance& m = frame_.meshes[0];
    EXPECT_EQ(m.mesh, render::MeshKind::Cylinder);
    EXPECT_EQ(m.color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_FALSE(m.cast_shadows);
    // Engine (10, 3, 0) is renderer (10, 3, -0); the scale reaches the matrix.
    EXPECT_NEAR(m.model[3].x, 10.0f, 1e-5f);
    // The parent's 0, the child's 2 and the renderer's offset of 1 add up to 3. The offset isn't
    // multiplied by the renderer's scale; if it were, the sum would be 4.
    EXPECT_NEAR(m.model[3].y, 3.0f, 1e-5f);
    // Column 1 of the matrix is the mesh's Y axis in world space, so its length is the Y scale.
    EXPECT_NEAR(glm::length(glm::vec3(m.model[1])), 2.0f, 1e-5f);

    parent.SetActive(false);
    Gather();
    EXPECT_TRUE(frame_.meshes.empty()) << "hidden with its parent";
    parent.SetActive(true);
    r.SetEnabled(false);
    Gather();
    EXPECT_TRUE(frame_.meshes.empty()) << "disabled";
    // Bringing the mesh back first makes sure that the empty list below is due to the destruction
    // and not to the earlier disabling.
    r.SetEnabled(true);
    Gather();
    EXPECT_EQ(frame_.meshes.size(), 1u);
    engine_.Destroy(&child);
    engine_.Tick();
    Gather();
    EXPECT_TRUE(frame_.meshes.empty()) << "destroyed";
}

// Reads the translation column, which is each part's origin and not its lowest surface. With no
// meshes it returns 1e9, so callers check first that something was drawn.
float LowestPartY(const render::RenderFrame& frame) {
    float lowest = 1e9f;
    for (const auto& m : frame.meshes) lowest = std::min(lowest, m.model[3].y);
    return lowest;
}

float HighestPartY(const render::RenderFrame& frame) {
    float highest = -1e9f;
    for (const auto& m : frame.meshes) highest = std::max(highest, m.model[3].y);
    return highest;
}

// The renderer sits on the parent and the Animator on its child, so the renderer has to search
// below its own object for the pose.
TEST_F(SceneGather, CharacterIsPosedFromTheAnimatorBelowItWithItsColours) {
    AddCamera("Camera", 0);
    GameObject& person = Object("Person", {0, 0, 5});
    CharacterRenderer& model = person.AddComponent<CharacterRenderer>();
    model.topColor = {0, 1, 0, 1};
    model.skinColor = {1, 0.5f, 0.5f, 1};
    GameObject& body = Object("Body", {0, 0, 0}, &person);
    Animator& animator = body.AddComponent<Animator>();

    Gather();
    // The part count may vary between these bounds, so the colour checks below use minimum counts
    // too.
    ASSERT_GE(frame_.meshes.size(), 18u);
    ASSERT_LE(frame_.meshes.size(), kHumanoidMaxParts);
    // Exact comparison works because the gathered colour is the component's own value, with no
    // lighting applied yet.
    const auto with_colour = [&](glm::vec4 c) {
        return std::count_if(frame_.meshes.begin(), frame_.meshes.end(), [&](const auto& m) { return m.color == c; });
    };
    EXPECT_GE(with_colour({0, 1, 0, 1}), 5) << "torso and four arm parts take the top colour";
    EXPECT_GE(with_colour({1, 0.5f, 0.5f, 1}), 4) << "neck, head and hands take the skin colour";
    const float standing_top = HighestPartY(frame_);
    EXPECT_GT(standing_top, 1.3f);
    EXPECT_LT(standing_top, 1.9f);

    animator.Play("Down");
    // Three seconds, enough for the Down state to reach its lying pose before the height is
    // measured.
    for (int i = 0; i < 30; ++i) engine_.Tick();
    Gather();
    EXPECT_LT(HighestPartY(frame_), standing_top - 0.6f) << "lying down after the Down state";

    // The person stands at Y 0, so scaling about the feet doubles the top and leaves the lowest
    // part near 0, while scaling about the middle would push parts below the ground. The bound of
    // 1.7 rather than 2 leaves room for the pose to differ a little from the one measured first.
    model.scale = 2.0f;
    animator.Play("Idle");
    engine_.Tick();
    Gather();
    EXPECT_GT(HighestPartY(frame_), standing_top * 1.7f);
    EXPECT_GT(LowestPartY(frame_), -0.01f) << "scaled about the feet";
}

TEST_F(SceneGather, RigComesFromTheAnimatorUnlessTheModelNamesOne) {
    AddCamera("Camera", 0);
    GameObject& cat = Object("Cat");
    CharacterRenderer& model = cat.AddComponent<CharacterRenderer>();
    Animator& animator = cat.AddComponent<Animator>();
    animator.rig = AnimRig::Quadruped;
    Gather();
    EXPECT_EQ(frame_.meshes.size(), kQuadrupedMaxParts);
    // The model names no rig yet, so it follows the Animator, and None there means there is
    // nothing to pose.
    animator.rig = AnimRig::None;
    Gather();
    EXPECT_TRUE(frame_.meshes.empty());
    // The Animator still says None, so these parts can only come from the model's own rig, which
    // takes precedence.
    model.rig = CharacterRig::Humanoid;
    Gather();
    EXPECT_GE(frame_.meshes.size(), 18u);
    animator.SetEnabled(false);  // a disabled Animator still poses its frozen state
    Gather();
    EXPECT_GE(frame_.meshes.size(), 18u);
}

TEST_F(SceneGather, VehiclesDrawTheirPartsAndHelicopterRotorsTurnWithTime) {
    AddCamera("Camera", 0);
    VehicleModel& vehicle = Object("Vehicle").AddComponent<VehicleModel>();
    // One component is switched from kind to kind, so each gather must rebuild the parts from the
    // current value and keep none from the last vehicle.
    for (VehicleKind kind : {VehicleKind::Bike, VehicleKind::Car, VehicleKind::Bus, VehicleKind::Tram}) {
        vehicle.kind = kind;
        Gather();
        EXPECT_EQ(frame_.meshes.size(), VehicleParts(kind).size());
        EXPECT_GE(frame_.meshes.size(), 10u);
    }
    vehicle.kind = VehicleKind::Helicopter;
    vehicle.bodyColor = {1, 1, 0, 1};
    // Finds the rotor by index: mesh i is taken to be part i of the helicopter. This holds only
    // while the vehicle is the scene's only source of meshes and its parts are gathered in table
    // order without skipping any.
    const auto rotor = [&] {
        Gather();
        for (std::size_t i = 0; i < frame_.meshes.size(); ++i)
            if (VehicleParts(VehicleKind::Helicopter)[i].spin == VehicleSpin::MainRotor) return frame_.meshes[i].model;
        return glm::mat4(0.0f);
    };
    const glm::mat4 before = rotor();
    EXPECT_TRUE(std::any_of(frame_.meshes.begin(), frame_.meshes.end(),
                            [](const auto& m) { return m.color == glm::vec4(1, 1, 0, 1); }));
    engine_.Tick();  // 0.1 s at 5 turns per second: half a turn
    const glm::mat4 after = rotor();
    // Column 0 is the rotor's X axis. Normalising removes the part's scale, and half a turn
    // reverses the axis, so the dot product is -1. A full turn or no turn would give 1.
    EXPECT_NEAR(glm::dot(glm::normalize(glm::vec3(before[0])), glm::normalize(glm::vec3(after[0]))), -1.0f, 1e-3f);
    vehicle.rotorSpeed = 0.0f;
    EXPECT_EQ(rotor(), rotor());
}

TEST_F(SceneGather, LightAndFogComeFromTheirComponents) {
    AddCamera("Camera", 0);
    Gather();
    EXPECT_TRUE(frame_.light.shadows) << "a default sun without any light";
    // There is no separate on/off flag checked here: fog counts as off when its end isn't beyond
    // its start.
    EXPECT_LE(frame_.fog.end, frame_.fog.start) << "no fog without settings";

    GameObject& sun = Object("Sun");
    // An unrotated object faces +Z, and 90 degrees about X turns that to -Y, which is the light
    // direction expected below.
    sun.transform().SetEulerAngles({90, 0, 0});  // pointing straight down
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    light.color = {1, 0.5f, 0.25f, 1};
    light.intensity = 2.0f;
    light.ambient = {0.1f, 0.2f, 0.3f, 1};
    light.shadows = false;
    RenderSettings& settings = Object("Settings").AddComponent<RenderSettings>();
    settings.fog = true;
    settings.fogStart = 10;
    settings.fogEnd = 90;
    Gather();
    EXPECT_NEAR(frame_.light.direction.y, -1.0f, 1e-5f);
    // Intensity is folded into the colour: (1, 0.5, 0.25) times 2 gives (2, 1, 0.5). Ambient is
    // passed on without it.
    EXPECT_EQ(frame_.light.color, glm::vec3(2, 1, 0.5f));
    EXPECT_EQ(frame_.light.ambient, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_FALSE(frame_.light.shadows);
    EXPECT_EQ(frame_.fog.start, 10.0f);
    EXPECT_EQ(frame_.fog.end, 90.0f);
    // The start and end of 10 and 90 stay set, so the flag alone has to turn the fog off in the
    // gathered frame.
    settings.fog = false;
    Gather();
    EXPECT_LE(frame_.fog.end, frame_.fog.start);
}

TEST_F(SceneGather, CameraDataOutsideItsRangeStillGivesAFiniteProjection) {
    Camera& camera = AddCamera("Camera", 0, {0, 0, 0});
    // The cases cover fields of view at both ends, where the tangent is zero or unbounded, a near
    // clip below zero, a far clip in front of the near one, both at zero, and huge values.
    const struct {
        float fov, near_clip, far_clip;
    } cases[] = {{0, 0.3f, 100}, {180, 0.3f, 100}, {60, -1, 100}, {60, 10, 5}, {60, 0, 0}, {1e30f, 1e30f, -1e30f}};
    for (const auto& c : cases) {
        camera.fieldOfView = c.fov;
        camera.nearClip = c.near_clip;
        camera.farClip = c.far_clip;
        Gather();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) ASSERT_TRUE(std::isfinite(frame_.camera.projection[col][row]));
        // A perspective matrix divides by far minus near, so the corrected distances must differ
        // and stay in order even when the fields don't.
        EXPECT_GT(camera.UsedFarClip(), camera.UsedNearClip());
    }
}

TEST_F(SceneGather, WorldToScreenPlacesPointsOnTheDrawable) {
    Camera& camera = AddCamera("Camera", 0, {0, 0, 0});
    // Half of 90 degrees has a tangent of 1, so at distance d the view reaches d units up and d
    // units down. The expected pixels below rest on this.
    camera.fieldOfView = 90;
    const SceneView view = Gather();
    const auto centre = WorldToScreen(view, {0, 0, 10});
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, kTarget.x / 2.0f, 1e-3f);
    EXPECT_NEAR(centre->y, kTarget.y / 2.0f, 1e-3f);
    // The third value is the distance in world units along the view, not a 0 to 1 depth.
    EXPECT_NEAR(centre->z, 10.0f, 1e-4f);
    // At 90 degrees a point as high as it is far lands on the top edge; +X lands right.
    const auto top_right = WorldToScreen(view, {1, 10, 10});
    ASSERT_TRUE(top_right.has_value());
    EXPECT_NEAR(top_right->y, 0.0f, 1e-2f);
    // At distance 10 a unit is 16 pixels, so one unit to the right lands near x = 336.
    EXPECT_GT(top_right->x, kTarget.x / 2.0f);
    // The view is 20 units high at distance 10, so 320 pixels / 20 gives 16 pixels per unit.
    EXPECT_NEAR(PixelsPerUnitAt(view, 10.0f), kTarget.y / 20.0f, 1e-4f);
    EXPECT_FALSE(WorldToScreen(view, {0, 0, -5}).has_value()) << "behind the camera";
    // The point is in front of the camera but is rejected because Camera's default near clip, left
    // unchanged here, is more than 0.1.
    EXPECT_FALSE(WorldToScreen(view, {0, 0, 0.1f}).has_value()) << "nearer than the near clip";
}

}  // namespace
}  // namespace st
