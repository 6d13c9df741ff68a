#include "game/props/tv_set.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/props/pointer_click.h"

namespace st::game {

void TvSet::OnPointerOver() {
    if (!ClickedInReach(Player, gameObject(), kReach)) return;
    if (Off) {
        Animation()->Play(Programme());
        Off = false;
    } else {
        Animation()->Play("Off");
        Off = true;
        Log::Info("you turned off the TV");
    }
}

ST_REGISTER(TVOnOff_Cooking) {
    c.Field("Cooking", &TVOnOff_Cooking::Cooking);
    c.Field<Ref<GameObject>>("Player", &TVOnOff_Cooking::Player);
    c.Field<bool>("Off", &TVOnOff_Cooking::Off);
}

ST_REGISTER(TVOnOff_Interview) {
    c.Field("Interview", &TVOnOff_Interview::Interview);
    c.Field<Ref<GameObject>>("Player", &TVOnOff_Interview::Player);
    c.Field<bool>("Off", &TVOnOff_Interview::Off);
}

ST_REGISTER(TVOnOff_Nature) {
    c.Field("Nature", &TVOnOff_Nature::Nature);
    c.Field<Ref<GameObject>>("Player", &TVOnOff_Nature::Player);
    c.Field<bool>("Off", &TVOnOff_Nature::Off);
}

ST_REGISTER(TVOnOff_Sport) {
    c.Field("Sport", &TVOnOff_Sport::Sport);
    c.Field<Ref<GameObject>>("Player", &TVOnOff_Sport::Player);
    c.Field<bool>("Off", &TVOnOff_Sport::Off);
}

}  // namespace st::game
