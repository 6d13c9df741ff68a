#pragma once
// PersonLink: what the player sees of a person. The player's action menu asks the person to
// act and relies on its answer; the information panel reads a snapshot of its figures.
#include <string>

namespace st::game {

// The figures the person information panel shows.
struct PersonInfo {
    std::string personNameEN;
    std::string personNameJP;
    int iNo = 0;
    int iHP = 0;
    int iMoney = 0;
    int iToilet = 0;
    int iFriendShip = 0;
    std::string strRelationShip;
};

class PersonLink {
public:
    virtual ~PersonLink() = default;
    // The person answers an action of the player: 1 accepted, 0 refused (or a number outside
    // 0..7), -1 not ready yet (still waiting between actions).
    virtual int Action(int iActionNo) = 0;
    virtual PersonInfo Info() const = 0;
};

}  // namespace st::game
