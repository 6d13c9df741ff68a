#include "game/player/player_move_controller.h"

#include "engine/scene/registry.h"
#include "game/director/game_manager.h"
#include "game/director/message_data.h"
#include "game/persons/person.h"

namespace st::game {

ST_REGISTER(PlayerMoveController) {
    c.Field("iHp", &PlayerMoveController::iHp);
    c.Field("MAX_HP", &PlayerMoveController::MAX_HP);
    c.Field("iMoney", &PlayerMoveController::iMoney);
    c.Field("iLevel", &PlayerMoveController::iLevel);
    c.Field("iExp", &PlayerMoveController::iExp);
    c.Field("iFelldownEnemyCount", &PlayerMoveController::iFelldownEnemyCount);
    c.Field("iAttackPower", &PlayerMoveController::iAttackPower);
    c.Field("iDefensePower", &PlayerMoveController::iDefensePower);
    c.Field("iToilet", &PlayerMoveController::iToilet);
    c.Field("strNameEN", &PlayerMoveController::strNameEN);
    c.Field("strNameJP", &PlayerMoveController::strNameJP);
    c.Field("iLanguage", &PlayerMoveController::iLanguage);

    c.Field("inputType", &PlayerMoveController::inputType);
    c.Field("speedMovements", &PlayerMoveController::speedMovements);
    c.Field("iSpeedWalk", &PlayerMoveController::iSpeedWalk);
    c.Field("iSpeedBike", &PlayerMoveController::iSpeedBike);
    c.Field("iSpeedCar", &PlayerMoveController::iSpeedCar);
    c.Field("controllerMoveX", &PlayerMoveController::controllerMoveX);
    c.Field("controllerMoveY", &PlayerMoveController::controllerMoveY);
    c.Field("playerState", &PlayerMoveController::playerState);
    c.Field("lastAttackTime", &PlayerMoveController::lastAttackTime);
    c.Field("attackTimePersistence", &PlayerMoveController::attackTimePersistence);
    c.Field("attackTimeFrequency", &PlayerMoveController::attackTimeFrequency);
    c.Field("frameCount", &PlayerMoveController::frameCount);
    c.Field("prevTime", &PlayerMoveController::prevTime);
    c.Field("fps", &PlayerMoveController::fps);
    c.Field("continuousRightController", &PlayerMoveController::continuousRightController);

    // characterList, weaponList, rightWeapon, rightHand, leftHand, currentWeapon, targetWeapon,
    // targetVehicle and currentActionObject join the registry with their classes.
    c.Field("iSelectedCharacterNo", &PlayerMoveController::iSelectedCharacterNo);
    c.Field("iSelectedCharacterId", &PlayerMoveController::iSelectedCharacterId);
    c.Field("iNormalCharacterNo", &PlayerMoveController::iNormalCharacterNo);
    c.Field("iCharacterNakedNo", &PlayerMoveController::iCharacterNakedNo);
    c.Field("iCharacterBathTowelNo", &PlayerMoveController::iCharacterBathTowelNo);
    c.Field("iCharacterSwimwearNo", &PlayerMoveController::iCharacterSwimwearNo);
    c.Field("_animation", &PlayerMoveController::_animation);
    c.Field("_node", &PlayerMoveController::_node);
    c.Field("_characternode", &PlayerMoveController::_characternode);
    c.Field("_characterBody", &PlayerMoveController::_characterBody);
    c.Field("_movementJoystick", &PlayerMoveController::_movementJoystick);
    c.Field("_rotationTouchArea", &PlayerMoveController::_rotationTouchArea);
    c.Field("leftController", &PlayerMoveController::leftController);
    c.Field("rightController", &PlayerMoveController::rightController);
    c.Field("doesWeaponHave", &PlayerMoveController::doesWeaponHave);
    c.Field("iWeaponNo", &PlayerMoveController::iWeaponNo);
    c.Field("iSelectedWeapon", &PlayerMoveController::iSelectedWeapon);

    c.Field("targetPerson", &PlayerMoveController::targetPerson);
    c.Field("isVehicleRide", &PlayerMoveController::isVehicleRide);
    c.Field("root", &PlayerMoveController::root);
    c.Field("vehicles", &PlayerMoveController::vehicles);
    c.Field("playerGroup", &PlayerMoveController::playerGroup);
    c.Field("gameManager", &PlayerMoveController::gameManager);
    c.Field("messageData", &PlayerMoveController::messageData);
    c.Field("character", &PlayerMoveController::character);
    c.Field("mainCamera", &PlayerMoveController::mainCamera);
    c.Field("mainCameraBike", &PlayerMoveController::mainCameraBike);
    c.Field("mainCameraCar", &PlayerMoveController::mainCameraCar);
    c.Field("mainCameraInner", &PlayerMoveController::mainCameraInner);
    c.Field("canvasMenu", &PlayerMoveController::canvasMenu);
    c.Field("canvasCommandMenu", &PlayerMoveController::canvasCommandMenu);
    c.Field("canvasPersonInfo", &PlayerMoveController::canvasPersonInfo);
    c.Field("textHp", &PlayerMoveController::textHp);
    c.Field("textMoney", &PlayerMoveController::textMoney);
    c.Field("textName", &PlayerMoveController::textName);
    c.Field("textFps", &PlayerMoveController::textFps);
    c.Field("buttonMessage", &PlayerMoveController::buttonMessage);
    c.Field("textMessage", &PlayerMoveController::textMessage);
    c.Field("imageComment", &PlayerMoveController::imageComment);
    c.Field("textComment", &PlayerMoveController::textComment);
    c.Field("textTargetPersonInfo", &PlayerMoveController::textTargetPersonInfo);
    c.Field("textTargetPersonNo", &PlayerMoveController::textTargetPersonNo);
    c.Field("textTargetPersonName", &PlayerMoveController::textTargetPersonName);
    c.Field("textTargetPersonHp", &PlayerMoveController::textTargetPersonHp);
    c.Field("textTargetPersonMoney", &PlayerMoveController::textTargetPersonMoney);
    c.Field("textTargetPersonToilet", &PlayerMoveController::textTargetPersonToilet);
    c.Field("textTargetPersonFriendship", &PlayerMoveController::textTargetPersonFriendship);
    c.Field("textTargetPersonRelationship", &PlayerMoveController::textTargetPersonRelationship);
    c.Field("textGoList", &PlayerMoveController::textGoList);
    c.Field("textEventList", &PlayerMoveController::textEventList);
    c.Field("textPersonActionList", &PlayerMoveController::textPersonActionList);
    c.Field("textChangeLanguage", &PlayerMoveController::textChangeLanguage);
    c.Field("textRewardAd", &PlayerMoveController::textRewardAd);
    c.Field("textSave", &PlayerMoveController::textSave);
    c.Field("places", &PlayerMoveController::places);
}

}  // namespace st::game
