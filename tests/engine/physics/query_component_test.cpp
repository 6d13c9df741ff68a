// Physics::Raycast over the engine's world: hits and misses, triggers on request, and colliders
// moved by hand (teleport, parent moved, scale or size changed) seen at once, without a step.
#include <cmath>

#include "tests/engine/physics/component_fixture.h"

namespace st::test {
namespace {

class RaycastComponents : public PhysicsComponents {
public:
    void SetUp() override {
        crate = &Object("Crate", {0, 0.5f, 0});
        crate_box = &crate->AddComponent<BoxCollider>();  // kinematic: follows its transform
    }
    GameObject* crate = nullptr;
    BoxCollider* crate_box = nullptr;
};

TEST_F(RaycastComponents, ClosestHitWithPointNormalDistanceAndCollider) {
    StaticBox("Behind", {0, 0.5f, 5}, {1, 1, 1});
    const std::optional<RaycastHit> hit = Physics::Raycast({0, 0.5f, -10}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, crate_box);
    EXPECT_NEAR(hit->point.z, -0.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST_F(RaycastComponents, MissesAndTriggersOnRequest) {
    GameObject& zone = Object("Zone", {0, 0.5f, -5});
    zone.AddComponent<SphereCollider>().isTrigger = true;
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, -10}, {0, 0, -1}, 100).has_value());  // away from both
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, -10}, {0, 0, 1}, 5).has_value());     // ends before the crate
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, -10}, {0, 0, 0}, 100).has_value());   // no direction
    EXPECT_EQ(Physics::Raycast({0, 0.5f, -10}, {0, 0, 1}, 100)->collider, crate_box);
    EXPECT_EQ(Physics::Raycast({0, 0.5f, -10}, {0, 0, 1}, 100, true)->collider->name(), "Zone");
}

TEST_F(RaycastComponents, ATransformSetByHandIsSeenAtOnce) {
    crate->transform().SetPosition({20, 0.5f, 0});
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20).has_value());
    EXPECT_EQ(Physics::Raycast({20, 10, 0}, {0, -1, 0}, 20)->collider, crate_box);

    // Moving the parent moves the child's collider.
    GameObject& cart = Object("Cart", {0, 0, 0});
    crate->SetParent(&cart);
    cart.transform().SetPosition({-10, 0, 0});
    EXPECT_NEAR(Physics::Raycast({10, 10, 0}, {0, -1, 0}, 20)->point.y, 1.0f, 1e-3f);

    // Scale too: top from 1 to 2. A changed size field counts from the next step: 3.
    cart.transform().SetLocalScale({1, 2, 1});
    EXPECT_NEAR(Physics::Raycast({10, 10, 0}, {0, -1, 0}, 20)->point.y, 2.0f, 1e-3f);
    crate_box->size = {1, 2, 1};
    crate_box->FieldsChanged();
    Ticks(1);
    EXPECT_NEAR(Physics::Raycast({10, 10, 0}, {0, -1, 0}, 20)->point.y, 3.0f, 1e-3f);
}

TEST_F(RaycastComponents, AChildOfATurnedStretchedParentIsWhereItsTransformSays) {
    GameObject& root = Object("Root", {3, 0, 0});
    root.transform().SetLocalScale({2, 1, 1});
    GameObject& arm = Object("Arm", {0, 0, 0}, &root);
    arm.transform().SetLocalEulerAngles({0, 90, 0});
    arm.transform().SetLocalPosition({1, 0, 0});
    crate->SetParent(&arm, false);
    crate->transform().SetLocalPosition({2, 0.5f, 1});
    const Vec3 at = crate->transform().position();
    ASSERT_GT(glm::length(at - Vec3(0, 0.5f, 0)), 1.0f);  // moved well away from where it joined
    const std::optional<RaycastHit> hit = Physics::Raycast(at + Vec3(0, 5, 0), {0, -1, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, crate_box);
}

// A child at its parent's pose takes the parent's; one with any local value of its own must not.
// Probes just inside and just outside the top face, in the crate's own units, find its size,
// turn and place.
TEST_F(RaycastComponents, AChildAtOrNearItsParentsPoseIsWhereItsTransformSays) {
    struct Case {
        const char* what;
        Vec3 position, euler, scale;
    };
    const Case cases[] = {
        {"at its parent's pose", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"scaled", {0, 0, 0}, {0, 0, 0}, {3, 1, 1}},
        {"turned", {0, 0, 0}, {0, 45, 0}, {1, 1, 1}},
        {"moved", {1, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    };
    // Scales along the crate's own axes only (the world takes a collider's scale per axis of
    // its own), turns about the vertical only (the top face stays level).
    GameObject& root = Object("Root", {3, 0, 4});
    root.transform().SetLocalScale({2, 2, 2});
    root.transform().SetLocalEulerAngles({0, 30, 0});
    GameObject& arm = Object("Arm", {0, 0, 0}, &root);
    arm.transform().SetLocalEulerAngles({0, 90, 0});
    arm.transform().SetLocalPosition({1, 0.5f, 0});
    crate->SetParent(&arm, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform& t = crate->transform();
        t.SetLocalPosition(c.position);
        t.SetLocalEulerAngles(c.euler);
        t.SetLocalScale(c.scale);
        for (const float x : {-0.45f, 0.45f, -0.55f, 0.55f}) {
            const Vec3 top = t.TransformPoint({x, 0.5f, 0});
            const std::optional<RaycastHit> hit = Physics::Raycast(top + Vec3(0, 5, 0), {0, -1, 0}, 10);
            if (std::abs(x) < 0.5f) {
                ASSERT_TRUE(hit.has_value()) << x;
                EXPECT_EQ(hit->collider, crate_box);
                EXPECT_NEAR(hit->point.y, top.y, 1e-3f);
            } else {
                EXPECT_FALSE(hit.has_value()) << x;
            }
        }
    }
}

TEST_F(RaycastComponents, StaticCollidersArePlacedWhenTheyJoin) {
    GameObject& wall = StaticBox("Wall", {0, 0.5f, 10}, {4, 1, 1});
    Ticks(1);  // made static (it joined before isStatic was set)
    wall.transform().SetPosition({0, 0.5f, 30});  // a static collider does not follow...
    EXPECT_NEAR(Physics::Raycast({0, 0.5f, 5}, {0, 0, 1}, 100)->distance, 4.5f, 1e-3f);
    wall.SetActive(false);
    wall.SetActive(true);  // ...until it joins again
    EXPECT_NEAR(Physics::Raycast({0, 0.5f, 5}, {0, 0, 1}, 100)->distance, 24.5f, 1e-3f);
}

TEST(RaycastWithoutColliders, FindsNothing) {
    Engine engine;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, -1, 0}).has_value());
}

}  // namespace
}  // namespace st::test
