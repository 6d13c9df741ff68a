#pragma once
// The ad services of the running program: both local providers, pumped on the main thread at
// the end of every frame so their events and callbacks arrive between frames.
#include "engine/ads/local_ads.h"
#include "engine/core/engine.h"

namespace st {

class AdSystem : public EngineSystem {
public:
    explicit AdSystem(Engine& engine);
    ads::LocalAds& ads() { return ads_; }
    void OnEndOfFrame() override;

private:
    Engine& engine_;
    ads::LocalAds ads_;
};

// The current engine's ad services, for game code.
ads::LocalAds& GameAds();

}  // namespace st
