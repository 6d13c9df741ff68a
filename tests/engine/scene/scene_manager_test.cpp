/*
 * Drives scene changes through the SceneManager system and checks when the new scene takes over
 * and what remains of the old one. LoadScene and LoadSceneAsync leave the current scene in place
 * until a tick, while LoadSceneNow switches within the call. A load that fails keeps the current
 * scene and reports through the log or an error string. Tests on the fixture class get their own
 * Engine and read scenes from the fixtures directory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/scene/asset_paths.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_name.h"
#include "tests/engine/scene/sample_components.h"

namespace st::test {
namespace {

class Ticker : public Behaviour {
    ST_COMPONENT(Ticker)
public:
    // Static, so the count can still be read after the component is gone.
    static inline int ticks = 0;
    Sequence Run() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override { SetAssetRoot(std::string(ST_SOURCE_DIR) + "/tests/engine/scene/fixtures"); }
    // The asset root is not a member of the fixture, so it has to be set again for whatever test
    // runs next.
    void TearDown() override { SetAssetRoot(""); }
    // Must be declared before scenes, which is a reference obtained from it.
    Engine engine{EngineConfig{true}};
    SceneManager& scenes = engine.System<SceneManager>();
};

TEST_F(SceneManagerTest, PlainLoadReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(scenes.LoadScene("Small"));
    EXPECT_EQ(engine.scene().name(), "Empty");
    engine.Tick();
    EXPECT_EQ(engine.scene().name(), "Small");
    EXPECT_NE(engine.scene().Find("GameManager"), nullptr);
}

TEST_F(SceneManagerTest, ABrokenSceneKeepsTheCurrentOne) {
    ASSERT_TRUE(scenes.LoadSceneNow("Small"));
    LogCapture log;
    // Both loads fail at the call, before any tick, and log two errors in all.
    EXPECT_FALSE(scenes.LoadScene("Broken"));
    EXPECT_FALSE(scenes.LoadScene("../etc/passwd"));
    engine.Tick();
    EXPECT_EQ(engine.scene().name(), "Small");
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(SceneManagerTest, BackgroundLoadRisesToNinetyPercentThenActivates) {
    auto load = scenes.LoadSceneAsync("Small");
    load->allowSceneActivation = false;
    float last = 0;
    // The loader thread works at its own pace: wait in real time, ticking frames meanwhile.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The deadline makes a stalled loader fail the checks below instead of hanging the test.
    while (load->progress() < 0.9f && std::chrono::steady_clock::now() < give_up) {
        EXPECT_GE(load->progress(), last);
        last = load->progress();
        engine.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // With activation held back, further ticks must neither finish the load nor swap the scene.
    for (int i = 0; i < 5; ++i) engine.Tick();
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.scene().name(), "Empty");
    load->allowSceneActivation = true;
    engine.Tick();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine.scene().name(), "Small");
}

TEST_F(SceneManagerTest, StaticsSurviveWhileObjectsAndSequencesOfTheOldSceneAreGone) {
    ASSERT_TRUE(scenes.LoadSceneNow("Small"));
    engine.Tick();
    // Read after a tick has let the first scene's Sample start, so the second load should add
    // exactly one.
    const int survivors = Sample::s_survivor;
    auto& t = engine.scene().CreateObject("ticker").AddComponent<Ticker>();
    t.StartSequence(t.Run());
    // With a delay of 100 this call is still pending when the scene is replaced.
    t.Invoke("Poke", 100);
    Ref<GameObject> old(engine.scene().FindPath("Root/GameManager"));
    ASSERT_TRUE(scenes.LoadScene("Small"));
    engine.Tick();
    // Read after the switch, so any later rise would mean the old sequence still runs.
    const int ticks = Ticker::ticks;
    for (int i = 0; i < 5; ++i) engine.Tick();
    EXPECT_EQ(Ticker::ticks, ticks);
    EXPECT_FALSE(old.Valid());
    EXPECT_EQ(engine.RunningSequenceCount(), 0u);
    EXPECT_EQ(Sample::s_survivor, survivors + 1);  // the new scene's Sample started; the count stayed
}


TEST_F(SceneManagerTest, NamesWithSpacesLoadAndNamesThatLeaveTheScenesDirectoryDoNot) {
    std::string errors;
    ASSERT_TRUE(scenes.LoadSceneNow("Demo 5 Structure 5", &errors)) << errors;
    EXPECT_NE(engine.scene().Find("Marker"), nullptr);
    // The explicit length 6 keeps the zero byte inside the string; without it the name would end
    // at "Sm".
    for (const std::string& bad : std::vector<std::string>{"", "../scenes/Small", "scenes/Small", "..", "a\\b", std::string("Sm\0all", 6),
                                  "Small\n", " Small", "Small ", std::string(kMaxSceneNameBytes + 1, 'a')}) {
        LogCapture log;
        errors.clear();
        EXPECT_FALSE(scenes.LoadSceneNow(bad, &errors)) << bad;
        EXPECT_NE(errors.find("invalid scene name"), std::string::npos) << errors;
        // The first line break must be the last character, even for the name that holds one
        // itself.
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
        EXPECT_NE(engine.scene().Find("Marker"), nullptr) << "the current scene stays";
    }
}

TEST(SceneNames, WrittenNamesPassAndPathsDoNot) {
    for (const char* good : {"GameScene", "Structure 01", "Structure_06", "Demo 1 Structure 1",
                             "Props Furniture and Textures Demo", "学校", "a.b", "it's-1"})
        EXPECT_EQ(SceneNameProblem(good), "") << good;
    // A dot inside a name passes (a.b), but two in a row do not (x..), even without a slash.
    for (const char* bad : {"a/b", "/etc/passwd", "..\\x", "x..", "\t", "\x7f"})
        EXPECT_NE(SceneNameProblem(bad), "") << bad;
}

}  // namespace
}  // namespace st::test
