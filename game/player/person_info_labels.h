#pragma once
// The texts of the person information panel and the player's pose answering an action.
#include <optional>
#include <string>

#include "game/shared/person_link.h"

namespace st::game {

struct PersonInfoTexts {
    std::string info, name, no, hp, money, toilet, friendship, relationship;
};

// The panel's labels in language 0 or 1; nothing for any other language (the labels keep
// their text). The toilet figure is the person's need divided by 1000, toward zero.
std::optional<PersonInfoTexts> PersonInfoLabels(int language, const PersonInfo& person);

// The player's animations for an action on a person and its answer r (1 accepted, 0 refused,
// -1 not ready): none, one, or two played one after the other at once (the handshake).
struct ActionPoses {
    const char* first = nullptr;
    const char* then = nullptr;
};
ActionPoses PlayerActionPoses(int iActionNo, int r);

}  // namespace st::game
