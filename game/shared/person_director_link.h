#pragma once
// What a person asks of the game director: the delayed reports to the teachers and the police,
// and the dispatch of the teachers near a hurt person. GameManager implements it; persons find
// it below "Root".
#include "engine/core/interface.h"
#include "engine/core/math.h"

namespace st::game {

class PersonDirectorLink : public Interface {
public:
    static constexpr const char* StaticTypeName() { return "PersonDirectorLink"; }

    // Sends every teacher, respectively every police officer, after the player.
    virtual void ReportTeacher() = 0;
    virtual void ReportPolice() = 0;
    // Sends the teachers near `position` (a hurt person's world position) after the player.
    virtual void StartDispatchVicinity(Vec3 position) = 0;
};

}  // namespace st::game
