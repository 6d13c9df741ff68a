// What a person sees of the player (where it stands) and asks of the director (reports, the
// dispatch of the teachers near a hurt person). A missing side is reported once and skipped.
#include "game/persons/person.h"

namespace st::game {

bool Person::PlayerPresent() const { return bool(playerMoveController); }

Vec3 Person::PlayerPosition() const { return playerMoveController->Position(); }

void Person::ReportToDirector(bool police) {
    if (!missing_.Present(gameManager, *this, "gameManager", "the report goes nowhere")) return;
    if (police) gameManager->ReportPolice();
    else gameManager->ReportTeacher();
}

void Person::DispatchVicinity(const Vec3& position) {
    if (!missing_.Present(gameManager, *this, "gameManager", "no teachers are sent to a hurt person")) return;
    gameManager->StartDispatchVicinity(position);
}

}  // namespace st::game
