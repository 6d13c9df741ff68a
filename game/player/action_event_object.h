#pragma once
// ActionEventObject: an action point in the world (a toilet, a chair, a changing place) with a
// trigger volume of its own. The player arriving makes it the player's current point and opens
// the director's comment box; X then uses it (PushButtonX). A changing place works by walking
// into it: it switches the player's clothes at once. ActionObject is a marker for the point's
// objects.
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/shared/director_link.h"

namespace st::game {

class PlayerMoveController;

class ActionEventObject : public Behaviour {
    ST_COMPONENT(ActionEventObject)
public:
    static constexpr int ACTION_BUY = 0;
    static constexpr int ACTION_TOILET = 1;
    static constexpr int ACTION_MYHAIR_CUT = 2;
    static constexpr int ACTION_SHOWER = 3;
    static constexpr int ACTION_SLEEP = 4;
    static constexpr int ACTION_SUSHI_SIT = 5;
    static constexpr int ACTION_CAFE_SIT = 6;
    static constexpr int ACTION_CLOTH_CHANGE = 7;
    static constexpr int ACTION_RAMEN_SIT = 8;
    static constexpr int ACTION_SCHOOL_CAFETERIA_SIT = 9;
    static constexpr int ACTION_RIDE = 10;
    static constexpr int ACTION_GO_UP = 11;
    static constexpr int ACTION_SIT = 12;
    static constexpr int ACTION_TOILET_PISS = 12;
    static constexpr int ACTION_TOILET_STAND_PISS = 13;

    static constexpr int SHOP_SUSHI = 0;
    static constexpr int SHOP_CAFE = 1;
    static constexpr int SHOP_RAMEN = 2;
    static constexpr int SHOP_SCHOOL_CAFETERIA = 3;

    static constexpr int CLOTH_NORMAL = 0;
    static constexpr int CLOTH_BATHING = 1;
    static constexpr int CLOTH_BATHTOWEL = 2;
    static constexpr int CLOTH_POOL = 3;

    static constexpr int Vehicle_FerrisWheel = 0;
    static constexpr int Vehicle_Bicycle = 1;
    static constexpr int Vehicle_Car = 2;

    std::string title;
    std::string message;  // the comment shown when the player arrives
    int iCost = 0;
    int iActionId = 0;
    int iItemNo = 0;
    int iShopId = 0;
    int iClothId = 0;
    int iVehicleId = 0;
    Vec3 targetPosition{0, 0, 0};
    Vec3 targetRotation{0, 0, 0};
    Vec3 targetPosition2{0, 0, 0};
    Vec3 targetRotation2{0, 0, 0};
    Ref<PlayerMoveController> playerMoveController;
    Ref<GameObject> playerGroup;
    Ref<DirectorLink> gameManager;  // the director below "Root"
    Ref<GameObject> root;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Seats the player on the point; only sitting points (ACTION_SIT) do anything.
    void execute();

    // Replaces the link to the director that start-up makes (tests).
    void UseDirectorLink(std::unique_ptr<DirectorLink> link) { director_ = std::move(link); }

private:
    DirectorLink& director();

    std::unique_ptr<DirectorLink> director_;  // a stand-in, or none
};

class ActionObject : public Behaviour {
    ST_COMPONENT(ActionObject)
public:
    bool WantsFrameSteps() const override { return false; }
};

}  // namespace st::game
