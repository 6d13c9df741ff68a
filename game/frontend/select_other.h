#pragma once
// SelectOther: the cross-promotion panel of the title and character select screens. It lists
// two other apps by title in the saved language and opens an app's store page when its entry
// is pressed. The titles and store addresses are settings (cross_promotion in the settings
// file); the panel labels itself once, when its object first becomes active.
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"

namespace st::game {

class SelectOther : public Behaviour {
    ST_COMPONENT(SelectOther)
public:
    // Titles carried per language; the first kLinkedApps are shown and linked.
    static constexpr int kTitles = 3;
    static constexpr int kLinkedApps = 2;

    SelectOther();  // titles and store addresses from the current settings
    bool WantsFrameSteps() const override { return false; }
    void Awake() override;

    void LoadLanguage();
    void SetLanguage();
    void SelectOtherApp(std::int32_t iAppNo);

    std::int32_t iLanguage = 0;
    List<Ref<Text>> textAppTitle;
    List<std::string> otherAppTitleEn;
    List<std::string> otherAppTitleJp;

private:
    List<std::string> storeAddresses_;
};

}  // namespace st::game
