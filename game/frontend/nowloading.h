#pragma once
// Nowloading: the behaviour of the "NowLoading" scene. On its first physics step it shows the
// loading panel and loads "GameScene" in the background, moving the bar with the load's
// progress; the game scene replaces this one as soon as it has loaded.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/widgets.h"

namespace st::game {

class Nowloading : public Behaviour {
    ST_COMPONENT(Nowloading)
public:
    static constexpr const char* kNextScene = "GameScene";

    std::shared_ptr<AsyncSceneLoad> async;
    Ref<GameObject> loadUI;
    Ref<Slider> sliderLoading;
    bool isFlag = false;

    void FixedUpdate() override;
    void LoadNextScene();

private:
    Sequence LoadSequence();
};

// The bar's value for a load's progress: progress / 0.9 in 0..1 (a background load stops at
// 0.9 while the loaded scene waits to activate).
float LoadingBarValue(float progress);

}  // namespace st::game
