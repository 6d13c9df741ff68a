// Switching the shown character model, and changing clothes by switching to the model of a
// clothes kind.
#include <string>

#include "engine/core/log.h"
#include "game/player/player_animations.h"
#include "game/player/player_move_controller.h"

namespace st::game {

void PlayerMoveController::SwitchCharacterByNo(int n) {
    if (playerState == PlayerState::Die) return;
    Log::Info("プレーヤーが No:" + std::to_string(n) + " に着替える");
    iSelectedCharacterNo = n;
    bool found = false;
    for (int i = 0; i < characterList.Count(); ++i) {
        Character& model = *characterList[i];
        if (model.iCharacterNo == n) {
            iSelectedCharacterId = i;
            model.gameObject().SetActive(true);
            _animation = model.gameObject().GetComponentInChildren<Animator>();
            _node = &gameObject();
            found = true;
        } else {
            model.gameObject().SetActive(false);
        }
    }
    if (const char* animation = PlainStateAnimation(playerState)) _animation->Play(animation);
    // With no model of that number, the hands stay those of the model shown before.
    if (!found) return;
    GameObject& shown = characterList[iSelectedCharacterId]->gameObject();
    leftHand = shown.GetComponentInChildren<LeftHand>();
    rightHand = shown.GetComponentInChildren<RightHand>();
    // A weapon in the hand moves to the new model's hand, or it would hang hidden on the old one.
    if (doesWeaponHave && rightHand && rightWeapon) {
        GameObject& holder = rightWeapon->gameObject();
        holder.SetParent(&rightHand->gameObject(), false);
        holder.transform().SetLocalPosition(Vec3(0, 0, 0));
        holder.transform().SetLocalEulerAngles(Vec3(0, 180, 0));
    }
}

void PlayerMoveController::SwitchCharacterCloth(int kind) {
    const char* line = nullptr;
    int number = 0;
    switch (kind) {
        case CLOTH_NORMAL: line = "普通の服に着替える"; number = iNormalCharacterNo; break;
        case CLOTH_BATHING: line = "入浴中（裸）に着替える"; number = iCharacterNakedNo; break;
        case CLOTH_BATHTOWEL: line = "バスタオルに着替える"; number = iCharacterBathTowelNo; break;
        case CLOTH_POOL: line = "水着に着替える"; number = iCharacterSwimwearNo; break;
        default: return;
    }
    Log::Info(line);
    Log::Info("キャラクター:" + std::to_string(number));
    SwitchCharacterByNo(number);
}

}  // namespace st::game
