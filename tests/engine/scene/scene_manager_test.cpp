#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/scene/asset_paths.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/sample_components.h"

namespace st::test {
namespace {

class Ticker : public Behaviour {
    ST_COMPONENT(Ticker)
public:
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
    void TearDown() override { SetAssetRoot(""); }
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
    while (load->progress() < 0.9f && std::chrono::steady_clock::now() < give_up) {
        EXPECT_GE(load->progress(), last);
        last = load->progress();
        engine.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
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
    const int survivors = Sample::s_survivor;
    auto& t = engine.scene().CreateObject("ticker").AddComponent<Ticker>();
    t.StartSequence(t.Run());
    t.Invoke("Poke", 100);
    Ref<GameObject> old(engine.scene().FindPath("Root/GameManager"));
    ASSERT_TRUE(scenes.LoadScene("Small"));
    engine.Tick();
    const int ticks = Ticker::ticks;
    for (int i = 0; i < 5; ++i) engine.Tick();
    EXPECT_EQ(Ticker::ticks, ticks);
    EXPECT_FALSE(old.Valid());
    EXPECT_EQ(engine.RunningSequenceCount(), 0u);
    EXPECT_EQ(Sample::s_survivor, survivors + 1);  // the new scene's Sample started; the count stayed
}

}  // namespace
}  // namespace st::test
