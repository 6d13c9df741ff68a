// The render components as scene files set them: enumerations by name or number, colours, and
// a clear error naming the field for a bad value.
#include <gtest/gtest.h>

#include "engine/render/scene/camera.h"
#include "engine/render/scene/character_renderer.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/render_settings.h"
#include "engine/render/scene/vehicle_model.h"
#include "engine/scene/scene_file.h"

namespace st {
namespace {

// Wraps the given components in a scene with one object named "A", so callers pass comma-separated
// component objects without the enclosing brackets. The text is joined as it stands, so a missing
// comma or brace breaks the whole scene and not just one component. Prefabs are looked up under
// the source tree, so the result doesn't depend on the working directory.
SceneLoadResult Load(const std::string& components) {
    const std::string text = R"({"format": 1, "name": "T", "objects": [{"name": "A", "components": [)" + components + "]}]}";
    return SceneLoader(std::string(ST_SOURCE_DIR) + "/assets/prefabs").LoadText(text, "test.json");
}

TEST(RenderComponentsFile, FieldsLoadByNameAndNumber) {
    SceneLoadResult r = Load(R"(
        {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "color": "#ff000080", "castShadows": false,
                                            "offset": [0, 1, 0], "scale": [2, 3, 4]}},
        {"type": "Camera", "fields": {"fieldOfView": 40, "nearClip": 0.5, "farClip": 500, "depth": 2,
                                      "clearColor": [0, 0, 1]}},
        {"type": "DirectionalLight", "fields": {"intensity": 0.8, "ambient": [0.2, 0.2, 0.2], "shadows": false}},
        {"type": "RenderSettings", "fields": {"fog": true, "fogStart": 5, "fogEnd": 50}},
        {"type": "CharacterRenderer", "fields": {"rig": "Quadruped", "hairColor": "#332211", "scale": 0.5}},
        {"type": "VehicleModel", "fields": {"kind": 4, "bodyColor": [1, 1, 0]}})");
    // Stops here on a failed load, because the lines below dereference the scene; the loader's own
    // error text is printed.
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    GameObject* a = r.scene->FindPath("A");
    ASSERT_NE(a, nullptr);
    const MeshRenderer* mesh = a->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->mesh, MeshShape::Sphere);
    EXPECT_EQ(mesh->color.r, 1.0f);
    // The last two hex digits are alpha: 0x80 is 128, so 128 / 255 is about 0.502. Six-digit
    // colours, such as hairColor above, leave alpha out.
    EXPECT_NEAR(mesh->color.a, 128.0f / 255.0f, 1e-3f);
    EXPECT_FALSE(mesh->castShadows);
    EXPECT_EQ(mesh->scale, Vec3(2, 3, 4));
    EXPECT_EQ(a->GetComponent<Camera>()->depth, 2.0f);
    // The colour was given as a three-number array, [0, 0, 1], so blue is the third element.
    EXPECT_EQ(a->GetComponent<Camera>()->clearColor.b, 1.0f);
    EXPECT_FALSE(a->GetComponent<DirectionalLight>()->shadows);
    EXPECT_TRUE(a->GetComponent<RenderSettings>()->fog);
    EXPECT_EQ(a->GetComponent<CharacterRenderer>()->rig, CharacterRig::Quadruped);
    EXPECT_EQ(a->GetComponent<CharacterRenderer>()->scale, 0.5f);
    // The file gave the number 4, so this pins the enum's numeric value: reordering VehicleKind
    // would change what scene files that use numbers mean.
    EXPECT_EQ(a->GetComponent<VehicleModel>()->kind, VehicleKind::Helicopter);
}

// Each case breaks one field in an otherwise valid component: an unknown enum name, an enum number
// outside the range, a colour that can't be parsed, or text where a number belongs.
TEST(RenderComponentsFile, BadValuesNameTheComponentAndField) {
    const struct {
        const char* components;
        const char* field;
        // A fragment to look for in the error text, so the wording around it may change without
        // breaking the test.
        const char* message;
    } cases[] = {
        {R"({"type": "MeshRenderer", "fields": {"mesh": "Teapot"}})", "mesh", "Teapot"},
        {R"({"type": "MeshRenderer", "fields": {"mesh": 9}})", "mesh", "9"},
        {R"({"type": "VehicleModel", "fields": {"kind": "Boat"}})", "kind", "Boat"},
        {R"({"type": "CharacterRenderer", "fields": {"skinColor": "pink"}})", "skinColor", ""},
        {R"({"type": "Camera", "fields": {"fieldOfView": "wide"}})", "fieldOfView", ""},
    };
    for (const auto& c : cases) {
        SceneLoadResult r = Load(c.components);
        ASSERT_FALSE(r.ok()) << c.components;
        // Must come before errors[0] is read, since indexing an empty list is undefined behaviour.
        ASSERT_FALSE(r.errors.empty());
        EXPECT_EQ(r.errors[0].field, c.field);
        EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos) << r.errors[0].message;
        EXPECT_EQ(r.scene, nullptr) << "a broken file loads nothing";
    }
}

}  // namespace
}  // namespace st
