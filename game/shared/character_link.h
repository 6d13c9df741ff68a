#pragma once
// What the character select screen sees of a character model: its number (CharacterNames) and
// its object, which the screen shows and hides. Character (game/player) implements it.
#include "engine/core/interface.h"

namespace st {
class GameObject;
}

namespace st::game {

class CharacterLink : public Interface {
public:
    static constexpr const char* StaticTypeName() { return "CharacterLink"; }

    virtual int CharacterNo() const = 0;  // iCharacterNo
    virtual GameObject& Object() const = 0;
};

}  // namespace st::game
