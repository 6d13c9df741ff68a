// Every scene the switchers' keys name loads by that name and is a showcase: its switcher, a
// free-flight camera, the demonstration character, and props that the character operates.
#include <set>

#include "engine/scene/scene_manager.h"
#include "game/props/demo_controller.h"
#include "game/props/fly.h"
#include "game/props/free_flight_camera.h"
#include "game/props/scene_switch.h"
#include "game/props/tap_s.h"
#include "game/props/two_way_prop.h"
#include "game/props/tv_set.h"
#include "tests/game/props/prop_fixture.h"

namespace st::game::test {
namespace {

// Gathers the scene names from three switchers' key lists, then loads them one after another into
// the same engine through SceneManager. After two frames a scene must have logged no error and
// must hold the expected objects. The fixture adds nothing to PropScene, whose text loader is not
// used here.
class DemoScenes : public PropScene {};

TEST_F(DemoScenes, EveryKeyOfEverySwitcherOpensAShowcase) {
    const SceneSwitch a;
    const SceneSwitchWineLiquor b;
    const SceneSwitch_CT c;
    // A set, so a scene named by several keys or switchers is loaded and counted once.
    std::set<std::string> names;
    for (const SceneSwitcher* s : {static_cast<const SceneSwitcher*>(&a), static_cast<const SceneSwitcher*>(&b),
                                   static_cast<const SceneSwitcher*>(&c)})
        for (const SceneKey& k : s->Keys()) names.insert(std::string(k.scene));
    EXPECT_EQ(names.size(), 18u);
    for (const std::string& name : names) {
        // Made anew for each scene, so an error is reported under the name of the scene that
        // caused it.
        LogCapture log;
        std::string errors;
        ASSERT_TRUE(engine.System<SceneManager>().LoadSceneNow(name, &errors)) << name << ": " << errors;
        Ticks(2);
        // The streamed text is evaluated only on failure, so front() is not reached with an empty
        // list.
        EXPECT_TRUE(log.Errors().empty()) << name << ": " << log.Errors().front();
        const Scene& scene = engine.scene();
        EXPECT_EQ(scene.name(), name);
        EXPECT_NE(scene.FindComponent<SceneSwitcher>(), nullptr) << name;
        GameObject* camera = scene.FindWithTag("MainCamera");
        ASSERT_NE(camera, nullptr) << name;
        EXPECT_TRUE(camera->GetComponent<CameraFreeflight>() || camera->GetComponent<Fly>()) << name;
        GameObject* character = scene.Find("Character");
        ASSERT_NE(character, nullptr) << name;
        EXPECT_NE(character->GetComponent<controller>(), nullptr) << name;
        int props = 0;
        // A wrong Player costs 1000, so one bad prop outweighs the good ones: 12 right and 1 wrong
        // give -988, which fails the check for more than 0.
        for (const TwoWayProp* p : scene.FindComponents<TwoWayProp>()) props += (p->Player == character) ? 1 : -1000;
        for (const TvSet* p : scene.FindComponents<TvSet>()) props += (p->Player == character) ? 1 : -1000;
        for (const tapS* p : scene.FindComponents<tapS>()) props += (p->Player == character) ? 1 : -1000;
        EXPECT_GT(props, 0) << name << ": props without the character as their Player";
    }
}

}  // namespace
}  // namespace st::game::test
