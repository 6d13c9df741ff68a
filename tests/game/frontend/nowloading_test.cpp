// The loading scene: one background load of "GameScene" from the first physics step, a bar
// and a log line per frame, then the game scene takes over.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/asset_paths.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/widgets.h"
#include "game/frontend/nowloading.h"
#include "tests/engine/platform/temp_dir.h"

namespace st::game {
namespace {

class NowloadingTest : public ::testing::Test {
protected:
    NowloadingTest() : previous_root_(AssetRoot()) {
        std::filesystem::create_directories(assets_ / "scenes");
        std::filesystem::create_directories(assets_ / "prefabs");
        SetAssetRoot(assets_.path().string());
        EngineConfig config;
        config.deterministic = true;
        engine = std::make_unique<Engine>(config);
        engine->SetOperationInvoker(&Registry::InvokeByName);
        GameObject& panel = engine->scene().CreateObject("LoadPanel");
        panel.SetActive(false);
        GameObject& manager = engine->scene().CreateObject("Nowloading");
        bar = &engine->scene().CreateObject("Bar", &panel).AddComponent<Slider>();
        loading = &manager.AddComponent<Nowloading>();
        loading->loadUI = &panel;
        loading->sliderLoading = bar;
    }
    ~NowloadingTest() override { SetAssetRoot(previous_root_); }

    void WriteGameScene(const std::string& text) {
        std::ofstream(assets_ / "scenes/GameScene.json") << text;
    }
    // Ticks until `done` holds, giving the loading thread real time between frames (at most
    // about 20 s); the frames it took, or -1.
    template <class Done>
    int TickUntil(Done done) {
        for (int i = 1; i <= 20000; ++i) {
            engine->Tick();
            if (done()) return i;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }

    st::test::TempDir assets_;
    std::string previous_root_;
    std::unique_ptr<Engine> engine;
    Nowloading* loading = nullptr;
    Slider* bar = nullptr;
};

TEST_F(NowloadingTest, OneLoadStartsOnTheFirstPhysicsStepAndTheGameSceneTakesOver) {
    WriteGameScene(R"({"format": 1, "name": "GameScene", "objects": [{"name": "Root"}]})");
    LogCapture log;
    engine->Tick();  // 1/60 s: no physics step yet
    EXPECT_FALSE(loading->isFlag);
    EXPECT_FALSE(loading->loadUI->activeSelf());
    engine->Tick();  // the first physics step
    EXPECT_TRUE(loading->isFlag);
    EXPECT_TRUE(loading->loadUI->activeSelf());
    auto load = loading->async;
    ASSERT_TRUE(load);
    EXPECT_EQ(load->sceneName(), "GameScene");
    const int frames = TickUntil([&] { return engine->scene().name() == "GameScene"; });
    ASSERT_GT(frames, 0) << "GameScene never became active";
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    // One line per frame of the load: the frame it started and every frame up to the switch.
    EXPECT_EQ(log.Count("progressVal:"), std::size_t(frames) + 1);
    EXPECT_NE(engine->scene().FindPath("Root"), nullptr);
}

TEST_F(NowloadingTest, PhysicsStepsDuringTheLoadStartNoSecondOne) {
    // A scene that fails to load leaves the loading scene live, so steps go on.
    WriteGameScene("{ not json");
    const std::string loadingScene = engine->scene().name();
    LogCapture log;
    engine->Tick();
    engine->Tick();  // the first physics step starts the load
    auto load = loading->async;
    ASSERT_TRUE(load);
    ASSERT_GT(TickUntil([&] { return load->isDone(); }), 0);
    engine->Tick();
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(engine->scene().name(), loadingScene);
    EXPECT_EQ(log.Count("NowLoading: GameScene did not load"), 1u);
    const std::size_t lines = log.Count("progressVal:");
    for (int i = 0; i < 30; ++i) engine->Tick();  // physics steps go on
    EXPECT_EQ(loading->async, load);              // no second load
    EXPECT_EQ(log.Count("progressVal:"), lines);
    // The bar shows the value last logged.
    std::string last;
    for (const LogLine& line : log.Lines())
        if (line.text.rfind("progressVal:", 0) == 0) last = line.text.substr(12);
    ASSERT_FALSE(last.empty());
    EXPECT_FLOAT_EQ(bar->value, std::stof(last));
}

TEST(LoadingBar, ProgressOverNineTenthsClamped) {
    EXPECT_FLOAT_EQ(LoadingBarValue(0), 0);
    EXPECT_FLOAT_EQ(LoadingBarValue(0.45f), 0.5f);
    EXPECT_FLOAT_EQ(LoadingBarValue(0.9f), 1);
    EXPECT_FLOAT_EQ(LoadingBarValue(1), 1);
    EXPECT_FLOAT_EQ(LoadingBarValue(-1), 0);
}

}  // namespace
}  // namespace st::game
