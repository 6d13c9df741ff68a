#pragma once
// PersonSensor: the trigger volume around a person through which the player and the person hurt
// each other. While the player's body (tag "Player") or the player's vehicle sensor (tag
// "PlayerSensor") is inside, a striking player hurts the person and a striking person hurts the
// player, each at most once per two seconds by the sensor's own counters.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/shared/player_link.h"

namespace st::game {

class Person;

class PersonSensor : public Behaviour {
    ST_COMPONENT(PersonSensor)
public:
    // The player's hit on a person is always this much.
    static constexpr int kPlayerHit = 25;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay(Collider& other) override;

    Ref<Person> person;
    Ref<GameObject> player;
    Ref<PlayerLink> playerMoveController;

private:
    bool PlayerStriking() const;
    // Seconds since the counter's stamp, as the per-frame counter would hold them.
    float Since(double stamp) const;

    // The counters start at 9999.9 seconds.
    static constexpr double kLongAgo = 9999.9;
    double lastDamageStamp = -kLongAgo;
    float damageTimeFrequency = 2;
    float damageTimePersistence = 0.33f;
    double lastAttackStamp = -kLongAgo;
    float attackTimeFrequency = 2;
    float lastMessageTime = 9999.9f;
    float messageTimePersistence = 3;
    double disabledAt = -1;  // game time the sensor was switched off (-1: running)
};

}  // namespace st::game
