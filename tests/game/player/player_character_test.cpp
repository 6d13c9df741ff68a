// Showing the chosen character at start, switching models by number and by clothes kind.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/player/player_fixture.h"

namespace st::game {
namespace {

using test::PlayerScene;
using test::PlayerSceneOptions;

// Gives each model's own active flag in the order of options.characterNumbers, so a position in
// the result is a list index and not a character number.
std::vector<bool> Shown(const PlayerScene& scene) {
    std::vector<bool> out;
    for (GameObject* m : scene.models) out.push_back(m->activeSelf());
    return out;
}

// iSelectedCharacterNo holds the character's number and iSelectedCharacterId its index in
// characterList. Both are 3 here because the numbers run from 0 in order. The animator and both
// hands must come from the shown model, since animation and weapons go through them.
TEST(CharacterSwitch, StartShowsTheCharacterInformationHandsOver) {
    PlayerSceneOptions options;
    options.characterNumbers = {0, 1, 2, 3};
    options.selectedCharacter = 3;
    PlayerScene scene(options);
    scene.Tick();
    EXPECT_EQ(Shown(scene), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(scene.pmc->iSelectedCharacterNo, 3);
    EXPECT_EQ(scene.pmc->iSelectedCharacterId, 3);
    EXPECT_EQ(scene.pmc->_animation.Get(), &scene.AnimatorOf(3));
    EXPECT_EQ(&scene.pmc->leftHand->gameObject(), scene.Model(3).FindChild("LeftHand"));
    EXPECT_EQ(&scene.pmc->rightHand->gameObject(), scene.Model(3).FindChild("RightHand"));
    EXPECT_FALSE(scene.pmc->canvasMenu->activeSelf());
    EXPECT_TRUE(scene.pmc->mainCamera->activeSelf());
    EXPECT_FALSE(scene.pmc->mainCameraInner->activeSelf());
}

// The requested number is stored even when no model has it, but the index, animator and hands stay
// with the last match. They therefore refer to a hidden model, and none of them becomes null.
TEST(CharacterSwitch, UnknownNumberHidesAllAndKeepsTheSelection) {
    PlayerSceneOptions options;
    options.characterNumbers = {0, 1, 2};
    PlayerScene scene(options);
    scene.Tick();
    Animator* before = scene.pmc->_animation.Get();
    LeftHand* hand = scene.pmc->leftHand.Get();
    LogCapture log;
    scene.pmc->SwitchCharacterByNo(9);
    EXPECT_TRUE(log.Contains("プレーヤーが No:9 に着替える"));
    EXPECT_EQ(Shown(scene), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(scene.pmc->iSelectedCharacterNo, 9);
    EXPECT_EQ(scene.pmc->iSelectedCharacterId, 1);
    EXPECT_EQ(scene.pmc->_animation.Get(), before);
    EXPECT_EQ(scene.pmc->leftHand.Get(), hand);
    EXPECT_TRUE(log.Errors().empty());
}

// Number 5 sits at indexes 1 and 3. Every match is shown, and the selection ends on the last one,
// index 3.
TEST(CharacterSwitch, DuplicateNumbersShowBothAndTheLaterIsSelected) {
    PlayerSceneOptions options;
    options.characterNumbers = {0, 5, 1, 5};
    PlayerScene scene(options);
    scene.Tick();
    scene.pmc->SwitchCharacterByNo(5);
    EXPECT_EQ(Shown(scene), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(scene.pmc->iSelectedCharacterId, 3);
    EXPECT_EQ(scene.pmc->_animation.Get(), &scene.AnimatorOf(3));
}

TEST(CharacterSwitch, NewModelTakesUpThePlainAnimationOfTheState) {
    PlayerScene scene;
    scene.Tick();
    scene.Stick(0.6f, 0.6f);
    scene.Tick();
    ASSERT_EQ(scene.pmc->playerState, PlayerState::Run);
    scene.pmc->SwitchCharacterByNo(2);
    EXPECT_EQ(scene.AnimatorOf(2).currentState(), "Run");

    // The new model is set to Walk beforehand, so any clip started by the switch would replace it
    // and be noticed.
    scene.pmc->playerState = PlayerState::Sit;
    scene.AnimatorOf(3).Play("Walk");
    scene.pmc->SwitchCharacterByNo(3);
    EXPECT_EQ(scene.AnimatorOf(3).currentState(), "Walk");  // Sit starts nothing
}

// The number stays at the starting 1, and the missing log line shows that the refusal comes before
// the change is announced.
TEST(CharacterSwitch, RefusedWhileDeadWithoutALogLine) {
    PlayerScene scene;
    scene.Tick();
    scene.pmc->playerState = PlayerState::Die;
    LogCapture log;
    scene.pmc->SwitchCharacterByNo(2);
    EXPECT_EQ(scene.pmc->iSelectedCharacterNo, 1);
    EXPECT_FALSE(log.Contains("に着替える"));
}

struct ClothCase {
    int kind;
    const char* line;
    int number;  // the model shown afterwards
};

TEST(CharacterSwitch, ClothesKindsLeadToTheirModels) {
    PlayerScene scene;  // numbers 0 1 2 3 4 12 15 16; iNormalCharacterNo stays 0
    scene.Tick();
    const ClothCase cases[] = {
        {CLOTH_BATHTOWEL, "バスタオルに着替える", 12},
        {CLOTH_BATHTOWEL, "バスタオルに着替える", 12},  // a second visit does the same
        {CLOTH_BATHING, "入浴中（裸）に着替える", 15},
        {CLOTH_POOL, "水着に着替える", 16},
        {CLOTH_NORMAL, "普通の服に着替える", 0},  // not back to the selected character (1)
    };
    for (const ClothCase& c : cases) {
        // A capture for each case keeps a line logged by an earlier one from satisfying this
        // check, which matters for the repeated bath towel.
        LogCapture log;
        scene.pmc->SwitchCharacterCloth(c.kind);
        EXPECT_TRUE(log.Contains(c.line)) << c.kind;
        EXPECT_TRUE(log.Contains("キャラクター:" + std::to_string(c.number))) << c.kind;
        EXPECT_EQ(scene.pmc->iSelectedCharacterNo, c.number) << c.kind;
        // Checks through the index as well: with the default list, number 12 is at index 5, so
        // mixing up index and number would show here.
        EXPECT_EQ(scene.pmc->characterList[scene.pmc->iSelectedCharacterId]->iCharacterNo, c.number);
    }
    // Neither value is a clothes kind. Both are ignored without a log line, and the number stays
    // at 0 from the last case.
    LogCapture log;
    scene.pmc->SwitchCharacterCloth(4);
    scene.pmc->SwitchCharacterCloth(-1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(scene.pmc->iSelectedCharacterNo, 0);
}

}  // namespace
}  // namespace st::game
