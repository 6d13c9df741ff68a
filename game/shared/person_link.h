#pragma once
// What the player sees of a person: its answer to one of the player's actions and the figures
// the person information panel shows. Person implements it; the player's sensors find it on
// the person's object.
#include <string>

#include "engine/core/interface.h"
#include "game/shared/person_enums.h"

namespace st::game {

// A copy of the person's figures, taken when asked.
struct PersonInfo {
    int iNo = 0;
    std::string personNameEN;
    std::string personNameJP;
    int iHP = 0;
    int iMaxHp = 0;
    int iMoney = 0;
    int iToilet = 0;
    int iFriendShip = 0;
    int iRelationShip = -1;
    std::string strRelationShip;
    PersonType personType = PersonType::Student;
    PersonMode personMode = PersonMode::Normal;
    PersonState personState = PersonState::Idle;
};

class PersonLink : public Interface {
public:
    static constexpr const char* StaticTypeName() { return "PersonLink"; }

    // Action results.
    static constexpr int kAccepted = 1;
    static constexpr int kRefused = 0;
    static constexpr int kNotReady = -1;

    // The person's answer to action iActionNo of the person-action menu.
    virtual int Action(int iActionNo) = 0;
    virtual PersonInfo Info() const = 0;
};

}  // namespace st::game
