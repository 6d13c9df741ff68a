// What the player sees of a person.
#include "game/persons/person.h"

namespace st::game {

// A snapshot filled field by field: a later hit or mode change shows only in the next call. After
// a deadly hit iHP reads 0, because Damage clamps it.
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
