#pragma once
// TitleManager: the title screen ("TitleScene"). It shows the current language's name on the
// language button, switches and saves the language, shows the cross-promotion panel and a
// banner at the top centre, and opens the character select screen from the start button.
// Every call into the ad service is guarded: a failure writes "Exception:" and its text to the
// log and the screen carries on without ads.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ads/service_a.h"
#include "engine/ads/service_b.h"
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "game/frontend/ad_glue.h"
#include "game/shared/text_tables.h"

namespace st::game {

class SelectOther;

class TitleManager : public Behaviour {
    ST_COMPONENT(TitleManager)
public:
    static constexpr const char* kNextScene = "CharacterSelectScene";

    TitleManager();  // the banner's ad unit from the build's ad settings
    void Start() override;

    // Bound to the language and start buttons.
    void ChangeLanguage();
    void PushStartButton();

    void LoadLanguage();
    void SaveLanguage();

    // Ad service A, guarded.
    void IntegrationAds();
    void InitializeBannerAds();
    void ShowBannerAds();
    void HideBannerAds();
    // The ad services to use instead of the program's (tests); before the start-up.
    void UseAdServices(ads::AdServiceA& a, ads::AdServiceB& b) { ads_.UseServices(a, b); }

    Ref<TextTables> messageData;
    std::int32_t iLanguage = 0;
    Ref<Text> textLanguage;
    Ref<SelectOther> selectOther;
    std::string bannerAdUnitId;

private:
    AdGlue ads_{*this, AdGuard::Guarded};
    List<std::string> languageList_;  // messageData's language names, read at start
};

}  // namespace st::game
