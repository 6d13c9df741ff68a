#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace st {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerDegreesRoundTrip) {
    for (const Vec3 e : {Vec3(0, 90, 0), Vec3(30, 45, 10), Vec3(0, 270, 0), Vec3(10, 200, 350)}) {
        ExpectNear(EulerFromQuat(QuatFromEuler(e)), e, 1e-3f);
    }
}

TEST(TransformTest, YawNinetyTurnsForwardToRight) {
    Engine engine;
    Transform& t = engine.scene().CreateObject("o").transform();
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.forward(), kRight);
    t.LookAt(t.position() + Vec3(0, 0, -5));
    ExpectNear(t.forward(), Vec3(0, 0, -1));
    ExpectNear(t.eulerAngles(), Vec3(0, 180, 0), 1e-3f);
}

TEST(TransformTest, ReparentingKeepsWorldPoseOrLocalValues) {
    Engine engine;
    Scene& s = engine.scene();
    GameObject& parent = s.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    GameObject& child = s.CreateObject("child");
    child.transform().SetPosition({10, 0, 5});

    child.SetParent(&parent, true);
    ExpectNear(child.transform().position(), {10, 0, 5});
    ExpectNear(child.transform().localPosition(), {-5, 0, 0});

    child.SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {10, 0, 5});
    child.SetParent(&parent, false);  // keep the local values: (10,0,5) in the parent's frame
    ExpectNear(child.transform().position(), {15, 0, -10});
    EXPECT_EQ(child.Path(), "parent/child");
}

TEST(TransformTest, VersionGrowsWhenAParentMoves) {
    Engine engine;
    GameObject& parent = engine.scene().CreateObject("p");
    GameObject& child = engine.scene().CreateObject("c", &parent);
    const auto before = child.transform().Version();
    parent.transform().SetPosition({1, 2, 3});
    EXPECT_GT(child.transform().Version(), before);
}

}  // namespace
}  // namespace st
