/*
 * Fills the cross-promotion panel from settings and opens the store page of a pressed entry. Awake
 * reads the saved language before SetLanguage picks the matching title list, and SelectOtherApp
 * uses the addresses gathered in the constructor.
 */
#include "game/frontend/select_other.h"

#include "engine/platform/current_settings.h"
#include "engine/platform/program_opener.h"
#include "engine/scene/registry.h"
#include "engine/store/store_system.h"
#include "game/frontend/saved_language.h"
#include "game/shared/language.h"

namespace st::game {

SelectOther::SelectOther() {
    const auto& apps = platform::CurrentSettings().cross_promotion.apps;
    // Always kTitles entries, so a short settings list shows empty titles rather than failing.
    for (int i = 0; i < kTitles; ++i) {
        // With one app in the settings, index 0 gets its titles and indexes 1 and 2 get empty
        // strings.
        const bool known = i < int(apps.size());
        otherAppTitleEn.Add(known ? apps[std::size_t(i)].title_en : std::string());
        otherAppTitleJp.Add(known ? apps[std::size_t(i)].title_jp : std::string());
        if (i < kLinkedApps) storeAddresses_.Add(known ? apps[std::size_t(i)].store_address : std::string());
    }
}

void SelectOther::Awake() {
    LoadLanguage();
    SetLanguage();
}

void SelectOther::LoadLanguage() { iLanguage = LoadSavedLanguage(GameSaveStore()); }

void SelectOther::SetLanguage() {
    if (!IsKnownLanguage(iLanguage)) return;  // labels stay as the scene set them
    const List<std::string>& titles = iLanguage == kLanguageJapanese ? otherAppTitleJp : otherAppTitleEn;
    // textAppTitle must hold a label for each linked app; the third title is carried but not
    // shown.
    for (int i = 0; i < kLinkedApps; ++i) textAppTitle[i]->text = titles[i];
}

void SelectOther::SelectOtherApp(std::int32_t iAppNo) {
    // Indexes 0 and 1 pass. Index 2 has a title but no stored address, so it is ignored like a
    // negative number.
    if (iAppNo < 0 || iAppNo >= kLinkedApps) return;
    platform::OpenWebAddress(platform::ProgramOpener(), storeAddresses_[iAppNo]);
}

ST_REGISTER(SelectOther) {
    c.Field("iLanguage", &SelectOther::iLanguage);
    c.Field("textAppTitle", &SelectOther::textAppTitle);
    c.Field("otherAppTitleEn", &SelectOther::otherAppTitleEn);
    c.Field("otherAppTitleJp", &SelectOther::otherAppTitleJp);
    c.Op("LoadLanguage", &SelectOther::LoadLanguage);
    c.Op("SetLanguage", &SelectOther::SetLanguage);
    c.Op("SelectOtherApp", &SelectOther::SelectOtherApp);
}

}  // namespace st::game
