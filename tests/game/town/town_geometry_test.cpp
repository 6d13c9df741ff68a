// The town prefab against the coordinates persons and the director use: every seat, entrance
// and place stands on a walkable floor with room above it and outside every obstacle.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/game/town/nav_boxes.h"
#include "tests/game/town/town_scene.h"
#include "tests/game/town/town_targets.h"

namespace st::test {
namespace {

constexpr float kLift = 0.02f;       // table heights are rounded; a target may sit this far low
constexpr float kAboveFloor = 1.0f;  // ...and at most this far above its floor
constexpr float kHeadroom = 1.8f;    // the agents' height
constexpr std::size_t kMaxObjects = 4000;

const glm::vec3 kDown{0.0f, -1.0f, 0.0f};
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Loads the prefab and collects its boxes once for the whole suite, so tests must treat both as
// read-only. When loading fails, boxes_ stays null and box_error_ stays empty; SetUp therefore
// checks the load result first, and its fatal assertions stop a test before boxes() could
// dereference the null pointer.
class TownPrefab : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        result_ = new SceneLoadResult(LoadTownScene());
        if (result_->ok()) boxes_ = new std::vector<NavBox>(CollectNavBoxes(*result_->scene, &box_error_));
    }
    static void TearDownTestSuite() {
        delete boxes_;
        delete result_;
        boxes_ = nullptr;
        result_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(result_->ok()) << result_->ErrorText();
        ASSERT_TRUE(box_error_.empty()) << box_error_;
    }
    static const Scene& scene() { return *result_->scene; }
    static const std::vector<NavBox>& boxes() { return *boxes_; }

    static SceneLoadResult* result_;
    static std::vector<NavBox>* boxes_;
    static std::string box_error_;
};
SceneLoadResult* TownPrefab::result_ = nullptr;
std::vector<NavBox>* TownPrefab::boxes_ = nullptr;
std::string TownPrefab::box_error_;

// What is wrong with a target's spot, or empty.
std::string CheckSpot(const std::vector<NavBox>& boxes, const glm::vec3& p) {
    // Starting slightly high lets a target rounded below its floor pass. With a thick floor whose
    // top is at 1.00, a target at 0.99 starts at 1.01 and finds the floor 0.01 below, while one at
    // 0.97 starts at 0.99, inside the box.
    const glm::vec3 origin = p + glm::vec3(0.0f, kLift, 0.0f);
    // The lift is added to the reach as well, so the limit of 1 unit is still measured from the
    // target itself.
    const auto floor = FirstHit(boxes, origin, kDown, kLift + kAboveFloor);
    if (!floor) return "no floor within 1 unit below";
    // Comparing with exactly 0 is sound because FirstHit uses that value for an origin inside a
    // box. This comes before the walkable test, so being buried in a floor and in an obstacle give
    // the same message.
    if (floor->distance == 0.0f) return "below the top of " + floor->box->path;
    if (!floor->box->walkable) return "stands on obstacle " + floor->box->path;
    // The ray reports just the nearest box, so an obstacle whose top lies just under a slightly
    // higher floor top would go unnoticed. This tests the unlifted point against the obstacles
    // directly.
    for (const NavBox& b : boxes) {
        if (!b.walkable && Contains(b, p)) return "inside obstacle " + b.path;
    }
    // Headroom counts from the floor that was hit, not from the target, which may hover up to 1
    // unit above it.
    const glm::vec3 feet = origin + kDown * floor->distance;
    // The 0.05 gap keeps the ray from meeting the floor it starts on, and the reach is shortened
    // to 1.75 so that it still ends 1.8 above the floor. Walkable boxes block here too, such as
    // the storey above.
    const auto above = FirstHit(boxes, feet + kUp * 0.05f, kUp, kHeadroom - 0.05f);
    if (above) return "no headroom under " + above->box->path;
    return {};
}

TEST_F(TownPrefab, LoadsWithTheSchoolHalvesAndNavigationSettings) {
    for (const char* path : {"Town/schoolInternal", "Town/schoolOutside", "Town/schoolStructure",
                             "Town/NavMeshSettings"}) {
        EXPECT_NE(scene().FindPath(path), nullptr) << path;
    }
    EXPECT_LE(scene().objects().size(), kMaxObjects);
    EXPECT_GT(boxes().size(), 500u);
}

TEST_F(TownPrefab, NamesAreUniqueAmongSiblings) {
    std::vector<std::string> repeated;
    // Siblings are compared through their parent's child list, so root objects are not compared
    // with each other. A name used three times is listed twice, since the first use is accepted.
    // The message may call front() because gtest evaluates it only on failure, when the list has
    // an entry.
    for (const auto& object : scene().objects()) {
        std::set<std::string> seen;
        for (const GameObject* child : object->children()) {
            if (!seen.insert(child->name()).second) repeated.push_back(child->Path());
        }
    }
    EXPECT_TRUE(repeated.empty()) << repeated.size() << " repeated, first " << repeated.front();
}

TEST_F(TownPrefab, FloorsAndStairsStaySolidWhicheverHalfIsHidden) {
    std::vector<std::string> misplaced;
    std::size_t school_floors = 0;
    for (const NavBox& b : boxes()) {
        if (!b.walkable) continue;
        // The trailing slash limits the match to objects below each half. Inactive objects have
        // boxes too, so the result doesn't depend on which half is showing.
        if (b.path.starts_with("Town/schoolInternal/") || b.path.starts_with("Town/schoolOutside/"))
            misplaced.push_back(b.path);
        if (b.path.starts_with("Town/schoolStructure/")) ++school_floors;
    }
    EXPECT_TRUE(misplaced.empty()) << misplaced.size() << " walkable pieces in a switched half, first "
                                   << misplaced.front();
    // Keeps the test from passing merely because the floors were moved or renamed away from
    // schoolStructure.
    EXPECT_GT(school_floors, 20u);
}

TEST_F(TownPrefab, EverySeatEntranceAndPlaceStandsOnAFreeWalkableFloor) {
    const std::vector<TownTarget> targets = AllTownTargets();
    // The terms follow the order in which AllTownTargets adds its tables, 206 in all; the 31
    // leaves out the placeholder seat and the 22 the skipped places. Changing a table's size means
    // updating its term here.
    ASSERT_EQ(targets.size(), 5u + 31u + 4u + 16u + 4u + 10u + 18u + 96u + 22u);
    std::ostringstream failures;
    int failed = 0;
    for (const TownTarget& t : targets) {
        const std::string problem = CheckSpot(boxes(), t.position);
        if (problem.empty()) continue;
        ++failed;
        failures << "\n  " << t.label << " (" << t.position.x << ", " << t.position.y << ", "
                 << t.position.z << "): " << problem;
    }
    EXPECT_EQ(failed, 0) << failures.str();
}

}  // namespace
}  // namespace st::test
