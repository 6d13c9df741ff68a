/*
 * Switches a set between its programme and "Off" on a click in reach. The shared handler gets the
 * state name and animator from the concrete class through two virtual calls, and the registrations
 * expose each class's fields to the registry.
 */
#include "game/props/tv_set.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/props/pointer_click.h"

namespace st::game {

void TvSet::OnPointerOver() {
    if (!ClickedInReach(Player, gameObject(), kReach)) return;
    if (Off) {
        // Programme() is the spelling of the animator field, so TVOnOff_Sport plays "Sport";
        // renaming that field also changes the state played.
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
    // Player is declared in TvSet, so its plain member pointer has the base class's type; the cast
    // makes it one of the registered class.
    c.Field("Player", static_cast<Ref<GameObject> TVOnOff_Cooking::*>(&TVOnOff_Cooking::Player));
    c.Field("Off", static_cast<bool TVOnOff_Cooking::*>(&TVOnOff_Cooking::Off));
}

ST_REGISTER(TVOnOff_Interview) {
    c.Field("Interview", &TVOnOff_Interview::Interview);
    c.Field("Player", static_cast<Ref<GameObject> TVOnOff_Interview::*>(&TVOnOff_Interview::Player));
    c.Field("Off", static_cast<bool TVOnOff_Interview::*>(&TVOnOff_Interview::Off));
}

ST_REGISTER(TVOnOff_Nature) {
    c.Field("Nature", &TVOnOff_Nature::Nature);
    c.Field("Player", static_cast<Ref<GameObject> TVOnOff_Nature::*>(&TVOnOff_Nature::Player));
    c.Field("Off", static_cast<bool TVOnOff_Nature::*>(&TVOnOff_Nature::Off));
}

ST_REGISTER(TVOnOff_Sport) {
    c.Field("Sport", &TVOnOff_Sport::Sport);
    c.Field("Player", static_cast<Ref<GameObject> TVOnOff_Sport::*>(&TVOnOff_Sport::Player));
    c.Field("Off", static_cast<bool TVOnOff_Sport::*>(&TVOnOff_Sport::Off));
}

}  // namespace st::game
