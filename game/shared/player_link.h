#pragma once
// What persons see of the player: its action state, position and language, the damage a
// striking person deals, and its object. PlayerMoveController implements it; persons find it
// below "PlayerGroup".
#include "engine/core/interface.h"
#include "engine/core/math.h"
#include "game/shared/player_enums.h"

namespace st {
class GameObject;
}

namespace st::game {

class PlayerLink : public Interface {
public:
    static constexpr const char* StaticTypeName() { return "PlayerLink"; }

    virtual PlayerState State() const = 0;  // the player's playerState
    virtual Vec3 Position() const = 0;      // world position
    virtual int Language() const = 0;       // iLanguage: 0 English, 1 Japanese
    // Takes iDamage hit points (a person's attackPower); at zero the player is down and the
    // game is over.
    virtual void Damage(int iDamage) = 0;
    virtual GameObject& Object() const = 0;
};

}  // namespace st::game
