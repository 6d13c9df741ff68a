#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/transform_changes.h"

namespace st {
namespace {

// A person with a sensor below it, a body beside the sensor and a second person; the sensor
// (cookie 1) and the second person (cookie 2) are watched.
struct Crowd {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& group = scene.CreateObject("Group");
    GameObject& person = scene.CreateObject("Person", &group);
    GameObject& sensor = scene.CreateObject("Sensor", &person);
    GameObject& body = scene.CreateObject("Body", &person);
    GameObject& other = scene.CreateObject("Other");
    TransformChanges changes;

    Crowd() {
        changes.Watch(sensor.transform(), 1);
        changes.Watch(other.transform(), 2);
    }
    std::vector<std::uint64_t> Collect() {
        std::vector<std::uint64_t> out;
        changes.Collect(out);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
};

using Cookies = std::vector<std::uint64_t>;

TEST(TransformChangesTest, NamesTheWatchesBelowWhatMoved) {
    const struct {
        std::string what;
        std::function<void(Crowd&)> change;
        Cookies named;
    } cases[] = {
        {"nothing", [](Crowd&) {}, {}},
        {"the sensor itself", [](Crowd& c) { c.sensor.transform().SetLocalPosition({1, 0, 0}); }, {1}},
        {"its parent", [](Crowd& c) { c.person.transform().SetPosition({0, 0, 3}); }, {1}},
        {"its grandparent", [](Crowd& c) { c.group.transform().SetLocalScale({2, 2, 2}); }, {1}},
        {"a sibling with no watch", [](Crowd& c) { c.body.transform().SetLocalPosition({1, 0, 0}); }, {}},
        {"the other, turned", [](Crowd& c) { c.other.transform().SetEulerAngles({0, 90, 0}); }, {2}},
        {"both, each twice",
         [](Crowd& c) {
             for (int i = 0; i < 2; ++i) {
                 c.person.transform().SetPosition({0, 0, float(i)});
                 c.other.transform().SetPosition({float(i), 0, 0});
             }
         },
         {1, 2}},
        {"the sensor moved to the other", [](Crowd& c) { c.sensor.SetParent(&c.other, false); }, {1}},
        {"the sensor made top level", [](Crowd& c) { c.sensor.SetParent(nullptr); }, {1}},
        {"the person moved under the other", [](Crowd& c) { c.person.SetParent(&c.other); }, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Crowd crowd;
        c.change(crowd);
        EXPECT_EQ(crowd.Collect(), c.named);
        EXPECT_EQ(crowd.Collect(), Cookies{}) << "a second round names nothing new";
    }
}

TEST(TransformChangesTest, ReparentingFollowsTheNewParentOnly) {
    Crowd c;
    c.sensor.SetParent(&c.other);
    c.Collect();
    c.person.transform().SetPosition({5, 0, 0});
    EXPECT_EQ(c.Collect(), Cookies{}) << "the old parent no longer moves it";
    c.other.transform().SetPosition({5, 0, 0});
    EXPECT_EQ(c.Collect(), (Cookies{1, 2}));
    // Back under the person and its group: the old branch is gone, the new one works.
    c.sensor.SetParent(&c.person);
    c.Collect();
    c.other.transform().SetPosition({6, 0, 0});
    EXPECT_EQ(c.Collect(), Cookies{2});
    c.group.transform().SetPosition({1, 0, 0});
    EXPECT_EQ(c.Collect(), Cookies{1});
}

TEST(TransformChangesTest, UnwatchedDestroyedAndClearedTransformsAreNotNamed) {
    Crowd c;
    TransformWatch second = c.changes.Watch(c.sensor.transform(), 3);
    c.person.transform().SetPosition({1, 0, 0});
    EXPECT_EQ(c.Collect(), (Cookies{1, 3})) << "two watches on one transform";
    c.changes.SetCookie(second, 4);
    c.changes.Unwatch(second);
    c.person.transform().SetPosition({2, 0, 0});
    EXPECT_EQ(c.Collect(), Cookies{1});

    // Destroyed while pending, with its watch still held: nothing is named, nothing dangles.
    c.other.transform().SetPosition({1, 0, 0});
    c.engine.Destroy(&c.other);
    c.engine.Tick();
    EXPECT_EQ(c.Collect(), Cookies{});
    EXPECT_EQ(c.changes.WatchCount(), 2u);

    // A second system watching the same transform keeps its own rounds.
    TransformChanges navigation;
    navigation.Watch(c.person.transform(), 7);
    c.person.transform().SetPosition({3, 0, 0});
    EXPECT_EQ(c.Collect(), Cookies{1});
    std::vector<std::uint64_t> nav_named;
    navigation.Collect(nav_named);
    EXPECT_EQ(nav_named, Cookies{7});

    c.changes.Clear();
    c.person.transform().SetPosition({4, 0, 0});
    EXPECT_EQ(c.changes.PendingCount(), 0u);
    EXPECT_EQ(c.Collect(), Cookies{});
    navigation.Collect(nav_named);
    EXPECT_EQ(nav_named, (Cookies{7, 7}));
}

// The first few systems keep their pending marks on the transforms, any more on their nodes:
// with more systems at once than that, each still hears of every change once per round, also of
// a transform destroyed while pending in some of them.
TEST(TransformChangesTest, EverySystemOfManyAtOnceKeepsItsOwnRounds) {
    for (int systems : {1, TransformChanges::kSlots, TransformChanges::kSlots + 3}) {
        SCOPED_TRACE(systems);
        Crowd c;
        std::vector<std::unique_ptr<TransformChanges>> more;
        for (int i = 1; i < systems; ++i) {
            more.push_back(std::make_unique<TransformChanges>());
            more.back()->Watch(c.sensor.transform(), 1);
            more.back()->Watch(c.other.transform(), 2);
        }
        const auto collect = [](TransformChanges& changes) {
            std::vector<std::uint64_t> out;
            changes.Collect(out);
            std::sort(out.begin(), out.end());
            return out;
        };
        c.person.transform().SetPosition({1, 0, 0});
        EXPECT_EQ(c.Collect(), Cookies{1});
        c.other.transform().SetPosition({1, 0, 0});  // after the first one's round: only its next
        for (auto& m : more) EXPECT_EQ(collect(*m), (Cookies{1, 2}));
        EXPECT_EQ(c.Collect(), Cookies{2});
        for (auto& m : more) EXPECT_EQ(collect(*m), Cookies{});

        // Pending in every system, then destroyed: named by none, and nothing is left dangling.
        c.other.transform().SetPosition({2, 0, 0});
        c.sensor.transform().SetPosition({2, 0, 0});
        EXPECT_EQ(c.Collect(), (Cookies{1, 2}));
        c.other.transform().SetPosition({3, 0, 0});
        c.engine.Destroy(&c.other);
        c.engine.Tick();
        EXPECT_EQ(c.Collect(), Cookies{});
        for (auto& m : more) EXPECT_EQ(collect(*m), Cookies{1});
        more.clear();  // systems going away give their places back
        c.sensor.transform().SetPosition({4, 0, 0});
        EXPECT_EQ(c.Collect(), Cookies{1});
    }
}

TEST(TransformChangesTest, UnwatchedPartsOfTheSceneCostNothingWhenSet) {
    Crowd c;
    for (int i = 0; i < 100; ++i) c.body.transform().SetLocalPosition({float(i), 0, 0});
    EXPECT_EQ(c.changes.PendingCount(), 0u);
    for (int i = 0; i < 100; ++i) c.person.transform().SetLocalPosition({float(i), 0, 0});
    EXPECT_EQ(c.changes.PendingCount(), 1u) << "pending once however often it is set";
}

TEST(TransformChangesTest, OutlivesOrPrecedesItsScene) {
    auto changes = std::make_unique<TransformChanges>();
    {
        Engine engine;
        GameObject& p = engine.scene().CreateObject("p");
        GameObject& s = engine.scene().CreateObject("s", &p);
        changes->Watch(s.transform(), 1);
        p.transform().SetPosition({1, 0, 0});
    }  // the scene frees parents before children
    std::vector<std::uint64_t> out;
    changes->Collect(out);
    EXPECT_TRUE(out.empty());

    Engine engine;
    GameObject& p = engine.scene().CreateObject("p");
    GameObject& s = engine.scene().CreateObject("s", &p);
    changes->Watch(s.transform(), 2);
    changes.reset();  // gone first: the transforms forget it
    p.transform().SetPosition({2, 0, 0});
    s.SetParent(nullptr);
}

}  // namespace
}  // namespace st
