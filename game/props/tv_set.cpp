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

#define ST_REGISTER_TV_SET(Type, Member)                   \
    ST_REGISTER(Type) {                                    \
        c.Field(#Member, &Type::Member);                   \
        c.Field<Ref<GameObject>>("Player", &Type::Player); \
        c.Field<bool>("Off", &Type::Off);                  \
    }

ST_REGISTER_TV_SET(TVOnOff_Cooking, Cooking)
ST_REGISTER_TV_SET(TVOnOff_Interview, Interview)
ST_REGISTER_TV_SET(TVOnOff_Nature, Nature)
ST_REGISTER_TV_SET(TVOnOff_Sport, Sport)

}  // namespace st::game
