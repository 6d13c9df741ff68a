// Colliders, movers and bodies from a scene file: every field by name, and the loaded colliders
// in the world once the scene is live.
#include "engine/core/log.h"
#include "engine/scene/scene_file.h"
#include "tests/engine/physics/component_fixture.h"

namespace st::test {
namespace {

// Loads a scene from JSON text and checks it twice: first the component fields, then the colliders
// that the physics world holds. The second check uses rays, so it fails if a field was read but
// never reached the world. Nothing is ticked between SetScene and the rays, so loaded colliders
// must be in the world as soon as the scene is set. A second test feeds in bad components and
// looks for their names in the error text.
constexpr const char* kScene = R"({"format": 1, "name": "Yard", "objects": [
  {"name": "Ground", "position": [0, -1, 0], "components": [
    {"type": "BoxCollider", "fields": {"size": [40, 2, 40], "center": [0, 0.5, 0], "isStatic": true}}]},
  {"name": "Gate", "position": [0, 0, 10], "components": [
    {"type": "SphereCollider", "fields": {"radius": 2.5, "isTrigger": true}}]},
  {"name": "Post", "position": [6, 0, 0], "components": [
    {"type": "CapsuleCollider", "fields": {"radius": 0.25, "height": 3, "center": [0, 1.5, 0]}}]},
  {"name": "Player", "tag": "Player", "position": [0, 0.5, 0], "components": [
    {"type": "CharacterMover", "fields": {"height": 1.6, "radius": 0.3, "slopeLimit": 50, "stepOffset": 0.4,
                                          "skinWidth": 0.05, "center": [0, 0.8, 0]}}]},
  {"name": "Ball", "position": [3, 5, 0], "components": [
    {"type": "SphereCollider"},
    {"type": "PhysicsBody", "fields": {"mass": 2.5, "useGravity": false, "freezeRotation": true,
                                       "isKinematic": true}}]}
]})";

TEST(PhysicsSceneFile, FieldsByNameAndLiveColliders) {
    Engine engine;
    SceneLoadResult r = SceneLoader("").LoadText(kScene, "yard.json");
    // Stops here on failure, since the rest needs a loaded scene, and prints the loader's own
    // errors.
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    // The scene is moved into the engine, so from here on it is reached through engine.scene() and
    // not through r.
    engine.SetScene(std::move(r.scene));
    Scene& scene = engine.scene();

    // The values in the file differ from the defaults where those are known, such as 1.6 against a
    // mover height of 2, so a field skipped by the loader shows up.
    const auto* ground = scene.FindPath("Ground")->GetComponent<BoxCollider>();
    EXPECT_EQ(ground->size, Vec3(40, 2, 40));
    EXPECT_EQ(ground->center, Vec3(0, 0.5f, 0));
    EXPECT_TRUE(ground->isStatic);
    const auto* gate = scene.FindPath("Gate")->GetComponent<SphereCollider>();
    EXPECT_FLOAT_EQ(gate->radius, 2.5f);
    EXPECT_TRUE(gate->isTrigger);
    const auto* post = scene.FindPath("Post")->GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(post->radius, 0.25f);
    EXPECT_FLOAT_EQ(post->height, 3.0f);
    const auto* mover = scene.FindPath("Player")->GetComponent<CharacterMover>();
    EXPECT_FLOAT_EQ(mover->height, 1.6f);
    EXPECT_FLOAT_EQ(mover->radius, 0.3f);
    EXPECT_FLOAT_EQ(mover->slopeLimit, 50.0f);
    EXPECT_FLOAT_EQ(mover->stepOffset, 0.4f);
    EXPECT_FLOAT_EQ(mover->skinWidth, 0.05f);
    EXPECT_EQ(mover->center, Vec3(0, 0.8f, 0));
    const auto* body = scene.FindPath("Ball")->GetComponent<PhysicsBody>();
    EXPECT_FLOAT_EQ(body->mass, 2.5f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->freezeRotation);
    EXPECT_TRUE(body->isKinematic);

    // In the world with those sizes: ground top at -1 + 0.5 + 1, post top at 3, mover top at
    // 0.5 + 0.8 + 0.8; the gate is a trigger.
    EXPECT_NEAR(Physics::Raycast({-10, 10, -10}, {0, -1, 0}, 50)->point.y, 0.5f, 1e-3f);
    // Each ray is placed over one object's x and z so that nothing else stands in its way.
    EXPECT_NEAR(Physics::Raycast({6, 10, 0}, {0, -1, 0}, 50)->point.y, 3.0f, 1e-3f);
    EXPECT_NEAR(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 50)->point.y, 2.1f, 1e-3f);
    // The gate's sphere reaches y = 2.5, above the ground's 0.5, so it is hit first once triggers
    // are asked for.
    EXPECT_EQ(Physics::Raycast({0, 10, 10}, {0, -1, 0}, 50, true)->collider, gate);
    // Ground, gate, post, player and ball: the mover counts as a collider, while the ball's
    // PhysicsBody adds none of its own.
    EXPECT_EQ(engine.System<PhysicsSystem>().ColliderCount(), 5u);
}

TEST(PhysicsSceneFile, TheAbstractColliderAndBadFieldsAreRefusedByName) {
    const char* text = R"({"format": 1, "objects": [
      {"name": "A", "components": [{"type": "Collider"}]},
      {"name": "B", "components": [{"type": "BoxCollider", "fields": {"size": "big"}}]}]})";
    // Both faults are in one text, so a load that gave up at object A would never name the bad
    // "size" in B.
    SceneLoadResult r = SceneLoader("").LoadText(text, "bad.json");
    EXPECT_FALSE(r.ok());
    const std::string errors = r.ErrorText();
    EXPECT_NE(errors.find("Collider"), std::string::npos);
    EXPECT_NE(errors.find("size"), std::string::npos);
}

}  // namespace
}  // namespace st::test
