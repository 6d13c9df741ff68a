/*
 * Checks Euler conversion, facing, re-parenting and the version number of a pose. The tests that
 * need objects build them in an Engine's scene, change them through Transform or SetParent, and
 * read back world values, local values or Version(). Vectors are compared with a tolerance because
 * rotations leave rounding errors, while versions are integers and are compared exactly. In the
 * last test the order of the steps matters, since each starts from the hierarchy the one before
 * left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace st {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The angles come back as they went in only if EulerFromQuat reports them from 0 up to 360: 270
// must not return as -90, nor 350 as -10.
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
    // LookAt takes a point in the world, not a direction, so the target is the position plus an
    // offset. Looking along -Z is a half turn from the unrotated +Z, hence yaw 180 below.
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

    // The parent's yaw of 90 maps its local +Z to world +X and its local +X to world -Z. The child
    // lies (0, 0, 5) from the parent in the world, which is -5 along local X.
    child.SetParent(&parent, true);
    ExpectNear(child.transform().position(), {10, 0, 5});
    ExpectNear(child.transform().localPosition(), {-5, 0, 0});

    child.SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {10, 0, 5});
    child.SetParent(&parent, false);  // keep the local values: (10,0,5) in the parent's frame
    // Local (10, 0, 5) turns into the world offset (5, 0, -10); adding the parent's (10, 0, 0)
    // gives (15, 0, -10).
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

// Physics and navigation take an unchanged version for an unchanged pose: every change of a pose
// or of the chain above it, re-parenting included, must give a version never seen before.
TEST(TransformTest, VersionIsNewAfterEveryChangeOfThePoseOrTheChainAbove) {
    Engine engine;
    Scene& s = engine.scene();
    GameObject& quiet = s.CreateObject("quiet");  // never set after it is made
    GameObject& top = s.CreateObject("top");
    GameObject& mid = s.CreateObject("mid", &top);
    GameObject& leaf = s.CreateObject("leaf", &mid);
    const std::uint64_t quiet_version = quiet.transform().Version();
    std::vector<std::uint64_t> seen_leaf{leaf.transform().Version()};
    std::vector<std::uint64_t> seen_mid{mid.transform().Version()};
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"leaf moved", [&] { leaf.transform().SetLocalPosition({1, 0, 0}); }},
        {"leaf moved again", [&] { leaf.transform().SetLocalPosition({2, 0, 0}); }},
        {"top turned", [&] { top.transform().SetLocalEulerAngles({0, 30, 0}); }},
        {"mid scaled", [&] { mid.transform().SetLocalScale({2, 2, 2}); }},
        {"leaf to a quiet parent, local kept", [&] { leaf.SetParent(&quiet, false); }},
        {"leaf back below mid, local kept", [&] { leaf.SetParent(&mid, false); }},
        {"mid to the top level, local kept", [&] { mid.SetParent(nullptr, false); }},
        {"mid below quiet, local kept", [&] { mid.SetParent(&quiet, false); }},
        {"leaf set to what it was", [&] { leaf.transform().SetLocalPosition({2, 0, 0}); }},
        {"mid back below top, world kept", [&] { mid.SetParent(&top, true); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        const std::uint64_t v = leaf.transform().Version();
        // Searches all versions seen so far, not just the last one, so a number that comes back
        // after a move to another parent fails too.
        EXPECT_EQ(std::count(seen_leaf.begin(), seen_leaf.end(), v), 0) << what;
        seen_leaf.push_back(v);
        // A change to the leaf leaves mid alone, so mid has no new version to show. The label
        // decides this: a step that changes mid must not have a name starting with "leaf".
        if (std::string_view(what).starts_with("leaf")) continue;
        const std::uint64_t m = mid.transform().Version();
        EXPECT_EQ(std::count(seen_mid.begin(), seen_mid.end(), m), 0) << what;
        seen_mid.push_back(m);
    }
    // Nothing set: nothing new; a parent does not change with what hangs below it.
    EXPECT_EQ(leaf.transform().Version(), seen_leaf.back());
    EXPECT_EQ(quiet.transform().Version(), quiet_version);
}

}  // namespace
}  // namespace st
