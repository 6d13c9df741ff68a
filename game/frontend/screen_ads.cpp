/*
 * Picks the ad services the screens use: an installed one if set, otherwise the program's own.
 */
#include "game/frontend/screen_ads.h"

#include "engine/ads/ad_system.h"

namespace st::game {
namespace {

ads::AdServiceA* installed_a = nullptr;
ads::AdServiceB* installed_b = nullptr;

}  // namespace

// Each service falls back separately, so one may be replaced alone.
ads::AdServiceA& ScreenAdServiceA() { return installed_a ? *installed_a : GameAds().a(); }
ads::AdServiceB& ScreenAdServiceB() { return installed_b ? *installed_b : GameAds().b(); }

void SetScreenAdServices(ads::AdServiceA* a, ads::AdServiceB* b) {
    installed_a = a;
    installed_b = b;
}

}  // namespace st::game
