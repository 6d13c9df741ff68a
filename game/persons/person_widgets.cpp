// The three widgets above a person's head: the HP bar, the name plate and the speech bubble.
// A widget the scene does not provide is reported once and skipped, so a missing bubble never
// ends the trip that wanted to speak.
#include <string>

#include "engine/core/log.h"
#include "game/persons/person.h"
#include "game/shared/language.h"

namespace st::game {

void Person::SetWidgetShown(const Component& widget, bool shown) { widget.gameObject().SetActive(shown); }

void Person::DisplayHP() {
    if (!missing_.Present(sliderHp, *this, "sliderHp", "the HP bar is not shown")) return;
    SetWidgetShown(*sliderHp, true);
    sliderHp->value = float(iHP);
}

void Person::CloseHP() {
    if (!missing_.Present(sliderHp, *this, "sliderHp", "the HP bar is not hidden")) return;
    SetWidgetShown(*sliderHp, false);
}

void Person::DisplayName() {
    CopyLanguage();
    if (iLanguage != kLanguageJapanese && iLanguage != kLanguageEnglish) return;
    if (!missing_.Present(textPersonName, *this, "textPersonName", "the name plate is not shown")) return;
    SetWidgetShown(*textPersonName, true);
    textPersonName->text = iLanguage == kLanguageJapanese ? personNameJP : personNameEN;
    nameLanguage_ = iLanguage;
}

// A shown name plate follows the player's language switch (and a language loaded after this
// person started) at once; a hidden one stays hidden and is labelled when it is shown again.
void Person::StepNameLanguage() {
    if (!playerMoveController || nameLanguage_ < 0) return;
    const int language = playerMoveController->Language();
    if (language == nameLanguage_ || (language != kLanguageJapanese && language != kLanguageEnglish)) return;
    if (!textPersonName || !textPersonName->gameObject().activeSelf()) return;
    nameLanguage_ = language;
    textPersonName->text = language == kLanguageJapanese ? personNameJP : personNameEN;
}

void Person::CloseName() {
    if (!missing_.Present(textPersonName, *this, "textPersonName", "the name plate is not hidden")) return;
    SetWidgetShown(*textPersonName, false);
}

void Person::DisplaySerif(std::string message) {
    if (missing_.Present(imageSerif, *this, "imageSerif", "the bubble has no background"))
        SetWidgetShown(*imageSerif, true);
    if (missing_.Present(textPersonMessage, *this, "textPersonMessage", "the bubble's message is not shown")) {
        SetWidgetShown(*textPersonMessage, true);
        textPersonMessage->text = std::move(message);
    }
    lastMessageTime = 0;
}

void Person::CloseSerif() {
    if (imageSerif) {
        SetWidgetShown(*imageSerif, false);
    } else if (missing_.FirstTime("imageSerif closed")) {  // once: the bubble closes every 3 seconds
        Log::Info("imageSerifが空になっている");
        Log::Info("personNo:" + std::to_string(iNo));
    }
    if (!missing_.Present(textPersonMessage, *this, "textPersonMessage", "the bubble's message is not hidden"))
        return;
    SetWidgetShown(*textPersonMessage, false);
    textPersonMessage->text.clear();
}

}  // namespace st::game
