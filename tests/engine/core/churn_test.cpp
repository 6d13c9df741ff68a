// Objects coming and going in a scene of a few hundred: the scene and the frame list leave holes
// where objects and behaviours went and close them up only now and then, and joining behaviours
// are merged in from their place on. Checked against a plain model after every frame: the
// objects in creation order, the look-ups by name and tag, and every behaviour stepped once a
// frame in (execution order, creation) order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/core/test_behaviours.h"

namespace st::test {
namespace {

std::vector<int>& Steps() {
    static std::vector<int> steps;
    return steps;
}

class Walker : public Behaviour {
    ST_COMPONENT(Walker)
public:
    Walker(int id, int order) : id(id), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void Update() override { Steps().push_back(id); }
    int id;

private:
    int order_;
};

struct Live {
    GameObject* object;
    Walker* walker;  // null for an object without one
    int order;
};

TEST(ChurnTest, SceneAndFrameListStayInOrderWhileObjectsComeAndGo) {
    Engine engine{Deterministic()};
    Scene& scene = engine.scene();
    std::mt19937 rng(7);
    std::vector<Live> live;  // in creation order
    int next_id = 0;
    const auto make = [&] {
        const int id = next_id++;
        const int order = int(rng() % 3) - 1;
        GameObject& o = scene.CreateObject("N" + std::to_string(id % 5));
        if (id % 3 == 0) o.SetTag("Even");
        Walker* w = id % 4 != 3 ? &o.AddComponent<Walker>(id, order) : nullptr;
        live.push_back({&o, w, order});
    };
    for (int i = 0; i < 300; ++i) make();

    for (int frame = 0; frame < 80; ++frame) {
        // Going: a few from anywhere, more at the newest end in some frames (both kinds of hole).
        std::vector<GameObject*> going;
        const int from_anywhere = int(rng() % 12);
        for (int i = 0; i < from_anywhere && !live.empty(); ++i)
            going.push_back(live[rng() % live.size()].object);
        if (frame % 3 == 0)
            for (std::size_t i = 0; i < 6 && i < live.size(); ++i) going.push_back(live[live.size() - 1 - i].object);
        for (GameObject* o : going) engine.Destroy(o);
        std::erase_if(live, [&](const Live& l) { return std::find(going.begin(), going.end(), l.object) != going.end(); });
        // Coming: new objects of every order, in the same frame.
        const int coming = int(rng() % 14);
        for (int i = 0; i < coming; ++i) make();
        engine.Tick();  // the destroyed go at its end; the new ones start and step
        Steps().clear();
        engine.Tick();  // a frame of nothing but steps, read below

        std::vector<GameObject*> expected_objects;
        for (const Live& l : live) expected_objects.push_back(l.object);
        std::vector<GameObject*> objects;
        for (const auto& o : scene.objects()) objects.push_back(o.get());
        ASSERT_EQ(objects, expected_objects) << "frame " << frame;
        ASSERT_EQ(scene.objects().size(), live.size());

        std::vector<const Live*> stepping;
        for (const Live& l : live)
            if (l.walker) stepping.push_back(&l);
        std::stable_sort(stepping.begin(), stepping.end(),
                         [](const Live* a, const Live* b) { return a->order < b->order; });
        std::vector<int> expected_steps;
        for (const Live* l : stepping) expected_steps.push_back(l->walker->id);
        ASSERT_EQ(Steps(), expected_steps) << "frame " << frame;
        ASSERT_EQ(engine.FrameListSize(), stepping.size());

        for (int n = 0; n < 5; ++n) {
            const std::string name = "N" + std::to_string(n);
            const auto first = std::find_if(live.begin(), live.end(), [&](const Live& l) { return l.object->name() == name; });
            ASSERT_EQ(scene.Find(name), first == live.end() ? nullptr : first->object) << name << " frame " << frame;
        }
        std::vector<GameObject*> even;
        for (const Live& l : live)
            if (l.object->CompareTag("Even")) even.push_back(l.object);
        ASSERT_EQ(scene.FindAllWithTag("Even"), even) << "frame " << frame;
    }
    // Many more went than the scene held at once: the holes gathered past the point of closing up
    // several times on the way.
    EXPECT_GT(next_id - int(live.size()), 300);
}

// A behaviour's place in the frame list moves when the list closes up or others join before it:
// a rate set afterwards must reach that behaviour and no other.
TEST(ChurnTest, AnUpdateIntervalSetAfterTheListMovedReachesItsBehaviour) {
    Engine engine{Deterministic()};
    Scene& scene = engine.scene();
    std::vector<Walker*> walkers;
    for (int i = 0; i < 400; ++i) walkers.push_back(&scene.CreateObject("w").AddComponent<Walker>(i, i % 2));
    engine.Tick();
    for (int i = 0; i < 400; i += 2) engine.Destroy(&walkers[std::size_t(i)]->gameObject());  // holes among order 0
    for (int i = 0; i < 10; ++i) scene.CreateObject("early").AddComponent<Walker>(1000 + i, -1);  // join in front
    engine.Tick();
    engine.Tick();
    Walker& slow = *walkers[301];
    slow.SetUpdateInterval(3);
    Steps().clear();
    for (int f = 0; f < 6; ++f) engine.Tick();
    const auto steps_of = [](int id) { return std::count(Steps().begin(), Steps().end(), id); };
    EXPECT_EQ(steps_of(301), 2);
    for (int i = 1; i < 400; i += 2) {
        if (i == 301) continue;
        EXPECT_EQ(steps_of(i), 6) << i;
    }
    for (int i = 0; i < 10; ++i) ASSERT_EQ(steps_of(1000 + i), 6);
}

}  // namespace
}  // namespace st::test
