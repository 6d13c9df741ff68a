/*
 * Builds the ad providers from the current settings and pumps them with the engine's realtime at
 * each frame's end.
 */
#include "engine/ads/ad_system.h"

#include "engine/platform/current_settings.h"

namespace st {

AdSystem::AdSystem(Engine& engine) : engine_(engine), ads_(platform::CurrentSettings().ads) {}

void AdSystem::OnEndOfFrame() { ads_.Pump(engine_.time().realtime); }

ads::LocalAds& GameAds() { return Engine::Current()->System<AdSystem>().ads(); }

}  // namespace st
