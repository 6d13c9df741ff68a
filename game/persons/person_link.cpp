// What the player sees of a person.
#include "game/persons/person.h"

namespace st::game {

// The responses to the player's actions are not built yet: every action finds the person not
// ready, so the player's menu changes nothing.
int Person::Action(int /*iActionNo*/) { return kNotReady; }

PersonInfo Person::Info() const {
    PersonInfo info;
    info.iNo = iNo;
    info.personNameEN = personNameEN;
    info.personNameJP = personNameJP;
    info.iHP = iHP;
    info.iMaxHp = iMaxHp;
    info.iMoney = iMoney;
    info.iToilet = iToilet;
    info.iFriendShip = iFriendShip;
    info.iRelationShip = iRelationShip;
    info.strRelationShip = strRelationShip;
    info.personType = personType;
    info.personMode = personMode;
    info.personState = personState;
    return info;
}

}  // namespace st::game
