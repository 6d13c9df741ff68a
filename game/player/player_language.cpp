// The menu language: loaded from the save store, labels in the current language, cycling and
// saving. The player's own labels follow from the next frame.
#include <string>
#include <vector>

#include "game/frontend/captions.h"
#include "game/player/player_move_controller.h"
#include "game/shared/language.h"
#include "game/shared/text_tables.h"
#include "engine/store/store_system.h"

namespace st::game {
namespace {

constexpr const char* kLanguageKey = "iLanguage";

// A text table as a checked list named after its field, so a short table reports itself.
List<std::string> Table(const PlayerMoveController& player, const char* name) {
    List<std::string> table(player.TextTable(name));
    table.SetLabel(name);
    return table;
}

void LabelList(List<Ref<Text>>& labels, const List<std::string>& table) {
    for (int i = 0; i < labels.Count(); ++i) labels[i]->text = table[i];
}

}  // namespace

void PlayerMoveController::LoadLanguage() {
    const SaveStore& save = GameSaveStore();
    iLanguage = save.HasKey(kLanguageKey) ? save.LoadInt(kLanguageKey, 0) : 0;
    SetLanguage();
}

void PlayerMoveController::SetLanguage() {
    const PlayerMoveController& texts = *this;
    textChangeLanguage->text = Table(texts, "languageList")[iLanguage];
    ApplyCaptions(gameObject().scene(), iLanguage);
    if (!IsKnownLanguage(iLanguage)) return;
    // The captions above reset the information panel; it keeps showing its person.
    if (shownPersonInfo_) LabelPersonInfo(*shownPersonInfo_);
    const bool english = iLanguage == kLanguageEnglish;
    const List<std::string> message = Table(texts, english ? "message_en" : "message_jp");
    textRewardAd->text = message[0];
    textSave->text = message[1];
    LabelList(textGoList, Table(texts, english ? "goList_en" : "goList_jp"));
    LabelList(textEventList, Table(texts, english ? "eventList_en" : "eventList_jp"));
    LabelList(textPersonActionList, Table(texts, english ? "personActionList_en" : "personActionList_jp"));
}

void PlayerMoveController::ChangeLanguage() {
    const int names = int(TextTable("languageList").size());
    iLanguage = iLanguage + 1 < names ? iLanguage + 1 : 0;
    director().WriteDirectorLanguage(iLanguage);
    SetLanguage();
}

std::vector<std::string> PlayerMoveController::TextTable(std::string_view name) const {
    // A stand-in director of a test answers for the tables; in a scene they are on the
    // "MessageData" object, which a scene without a director (the player's own test scene)
    // has too.
    if (director_) return director_->Table(name);
    const Ref<TextTables> tables = messageData->GetComponent<TextTables>();
    return tables->Table(name);
}

void PlayerMoveController::SaveLanguage() {
    GameSaveStore().SaveInt(kLanguageKey, iLanguage);
}

}  // namespace st::game
