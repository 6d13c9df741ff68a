#include "game/frontend/title_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/fault.h"
#include "engine/core/list.h"
#include "engine/core/scene.h"
#include "engine/platform/current_settings.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store_system.h"
#include "game/frontend/captions.h"
#include "game/frontend/saved_language.h"
#include "game/frontend/select_other.h"

namespace st::game {

TitleManager::TitleManager() : bannerAdUnitId(platform::CurrentSettings().ads.banner_ad_unit_id) {}

void TitleManager::Start() {
    // The manager's own text tables, created by their registered class.
    std::unique_ptr<Component> tables = Registry::Get().Create(TextTables::kClassName);
    if (!tables) ThrowMissing("messageData", TextTables::kClassName);
    messageData = dynamic_cast<TextTables*>(&gameObject().AddComponent(std::move(tables)));
    languageList_ = List<std::string>(messageData->Table("languageList"));
    languageList_.SetLabel("languageList");
    LoadLanguage();
    IntegrationAds();
    InitializeBannerAds();
    ShowBannerAds();  // at once; nothing waits for the service's initialisation
    selectOther->gameObject().SetActive(true);  // the panel labels itself
}

void TitleManager::LoadLanguage() {
    const List<std::string>& names = languageList_;
    iLanguage = LoadSavedLanguage(GameSaveStore());
    if (iLanguage < 0 || iLanguage >= names.Count()) {
        // Only a damaged or hand-edited store holds this; show English and leave the stored
        // value alone until the player picks a language.
        Log::Warning("TitleManager: stored language " + std::to_string(iLanguage) +
                     " is not one of the " + std::to_string(names.Count()) + " languages; showing English");
        iLanguage = 0;
    }
    textLanguage->text = names[iLanguage];
    ApplyCaptions(gameObject().scene(), iLanguage);
}

void TitleManager::ChangeLanguage() {
    const List<std::string>& names = languageList_;
    iLanguage = iLanguage + 1 < names.Count() ? iLanguage + 1 : 0;
    textLanguage->text = names[iLanguage];
    // The screen's own captions follow at once, so it never shows two languages; the
    // cross-promotion panel relabels itself when the scene's button asks it to.
    ApplyCaptions(gameObject().scene(), iLanguage);
    SaveLanguage();
}

void TitleManager::SaveLanguage() { GameSaveStore().SaveInt(kSavedLanguageKey, iLanguage); }

void TitleManager::PushStartButton() {
    HideBannerAds();
    Engine* engine = gameObject().scene().engine();
    if (!engine || !engine->System<SceneManager>().LoadScene(kNextScene))
        Log::Error(std::string("TitleManager: ") + kNextScene + " did not load");
}

ST_REGISTER(TitleManager) {
    c.Field("messageData", &TitleManager::messageData);
    c.Field("iLanguage", &TitleManager::iLanguage);
    c.Field("textLanguage", &TitleManager::textLanguage);
    c.Field("selectOther", &TitleManager::selectOther);
    c.Field("bannerAdUnitId", &TitleManager::bannerAdUnitId);
    c.Op("ChangeLanguage", &TitleManager::ChangeLanguage);
    c.Op("PushStartButton", &TitleManager::PushStartButton);
    c.Op("LoadLanguage", &TitleManager::LoadLanguage);
    c.Op("SaveLanguage", &TitleManager::SaveLanguage);
    c.Op("IntegrationAds", &TitleManager::IntegrationAds);
    c.Op("InitializeBannerAds", &TitleManager::InitializeBannerAds);
    c.Op("ShowBannerAds", &TitleManager::ShowBannerAds);
    c.Op("HideBannerAds", &TitleManager::HideBannerAds);
}

}  // namespace st::game
