/*
 * Loads the game scene in the background from the first physics step on, feeding the rescaled
 * progress to a slider once per frame.
 */
#include "game/frontend/nowloading.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/shared/log_text.h"

namespace st::game {

// Progress 0.45 gives 0.5 and 0.9 gives 1. The finite check comes first because clamp would return
// NaN unchanged.
float LoadingBarValue(float progress) {
    if (!std::isfinite(progress)) return 0.0f;
    return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

void Nowloading::FixedUpdate() {
    // The flag is set before the load starts, so later physics steps return here and the load is
    // requested once.
    if (isFlag) return;
    isFlag = true;
    LoadNextScene();
}

void Nowloading::LoadNextScene() {
    loadUI->SetActive(true);
    StartSequence(LoadSequence());
}

Sequence Nowloading::LoadSequence() {
    Engine* engine = gameObject().scene().engine();
    if (!engine) co_return;
    async = engine->System<SceneManager>().LoadSceneAsync(kNextScene);
    while (!async->isDone()) {
        const float value = LoadingBarValue(async->progress());
        Log::Info("progressVal:" + LogNumber(value));
        sliderLoading->SetValue(value);
        co_await NextFrame();
    }
    if (async->failed()) Log::Error(std::string("NowLoading: ") + kNextScene + " did not load");
}

ST_REGISTER(Nowloading) {
    c.Field("loadUI", &Nowloading::loadUI);
    c.Field("sliderLoading", &Nowloading::sliderLoading);
    c.Field("isFlag", &Nowloading::isFlag);
    c.Op("LoadNextScene", &Nowloading::LoadNextScene);
}

}  // namespace st::game
