/*
 * Builds the panel's label strings from a person's record, and picks the player's poses from an
 * action number and its answer. Neither function displays or plays anything: the caller acts on
 * the result, and an empty one means there is nothing to change or play.
 */
#include "game/player/person_info_labels.h"

#include "game/shared/language.h"

namespace st::game {

std::optional<PersonInfoTexts> PersonInfoLabels(int language, const PersonInfo& p) {
    // A need of 2999 shows as 2, and anything below 1000 in size shows as 0.
    const std::string toilet = std::to_string(p.iToilet / 1000);  // C++ division truncates toward zero
    if (language == kLanguageEnglish) {
        // The values fill PersonInfoTexts by position and all are strings, so a swapped pair would
        // still compile and show under the wrong label.
        return PersonInfoTexts{"Information",
                               "Name:" + p.personNameEN,
                               "NO:" + std::to_string(p.iNo),
                               "HP:" + std::to_string(p.iHP),
                               "Money:" + std::to_string(p.iMoney),
                               "Toilet:" + toilet,
                               "Friendship:" + std::to_string(p.iFriendShip),
                               "Relationship:" + p.strRelationShip};
    }
    if (language == kLanguageJapanese) {
        return PersonInfoTexts{"情報",
                               "名前:" + p.personNameJP,
                               "NO:" + std::to_string(p.iNo),
                               "HP:" + std::to_string(p.iHP),
                               "お金:" + std::to_string(p.iMoney),
                               "トイレ:" + toilet,
                               "友好度:" + std::to_string(p.iFriendShip),
                               "交際:" + p.strRelationShip};
    }
    return std::nullopt;
}

ActionPoses PlayerActionPoses(int iActionNo, int r) {
    switch (iActionNo) {
        // Greets on a refusal (0) too; only a negative answer gives no pose.
        case 0: return r >= 0 ? ActionPoses{"Greet"} : ActionPoses{};
        case 1: return r >= 1 ? ActionPoses{"Greet"} : ActionPoses{};
        case 2: return r == 1 ? ActionPoses{"Refuse_01"} : ActionPoses{};
        // The one action with two names, played in this order.
        case 3: return r == 1 ? ActionPoses{"ShakeHand", "HandsShake"} : ActionPoses{};
        case 4: return r == 1 ? ActionPoses{"Greet_01"} : ActionPoses{};
        // Ignores the answer, so the pose comes back even for 0 or -1.
        case 5: return ActionPoses{"Kiss"};
        case 6: return r == 1 ? ActionPoses{"Hug"} : ActionPoses{};
        case 7: return r == 1 ? ActionPoses{"Greet"} : ActionPoses{};
        default: return {};
    }
}

}  // namespace st::game
