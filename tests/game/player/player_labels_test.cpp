// The player's labels in both languages, the weapon animation table and the frame-rate reading.
#include <gtest/gtest.h>

#include "game/player/player_animations.h"
#include "game/player/player_labels.h"
#include "tests/game/player/player_fixture.h"

namespace st::game {
namespace {

using test::PlayerScene;

// Checks the text the player shows and the animation it picks. The label tests set fields on the
// scene's controller, run frames with Tick and then read the text objects, because the labels are
// rewritten during a frame and not when a field changes. The animation tests go through
// MoveAnimation as a plain table, then through DoRun, DoShoot and DoWalk, which depend on the
// controller's doesWeaponHave and currentWeapon.
TEST(PlayerLabels, BothLanguagesJoinPartsWithoutSpaces) {
    PlayerScene scene;
    scene.Tick();
    EXPECT_EQ(scene.pmc->textMoney->text, "Money:5000Yen");
    EXPECT_EQ(scene.pmc->textHp->text, "HP:100");
    EXPECT_EQ(scene.pmc->textName->text, "Name:Riraro Kurobane");
    scene.pmc->iLanguage = 1;
    scene.Tick();
    EXPECT_EQ(scene.pmc->textMoney->text, "お金:5000円");
    EXPECT_EQ(scene.pmc->textName->text, "名前:黒羽 diz");
    scene.pmc->iLanguage = 2;  // any other index leaves the labels as they are
    // The amount changes along with the index, so a rewrite in either language would show 1
    // instead of 5000.
    scene.pmc->iMoney = 1;
    scene.Tick();
    EXPECT_EQ(scene.pmc->textMoney->text, "お金:5000円");
}

TEST(PlayerLabels, FirstReadingDividesFramesSinceTheSceneByTimeSinceStartup) {
    // Frames of 1/8 s (exact in binary). The player appears after the program has run 4
    // frames: its first frame takes the first reading, one frame over 0.625 s (1.6 -> 1).
    test::PlayerSceneOptions options;
    options.frameSeconds = 0.125f;
    PlayerScene scene(options);
    scene.player->SetActive(false);
    // These four frames move the clock to 0.5 s but are not counted, as the player is inactive;
    // the fifth makes it 0.625 s with one frame counted.
    scene.Tick(4);
    scene.player->SetActive(true);
    scene.Tick();
    EXPECT_EQ(scene.pmc->textFps->text, "FPS:1");
    EXPECT_EQ(scene.pmc->frameCount, 0);
    // Then a reading every half second: 4 frames, 8 per second.
    scene.Tick(3);
    EXPECT_EQ(scene.pmc->textFps->text, "FPS:1");
    scene.Tick();
    EXPECT_EQ(scene.pmc->textFps->text, "FPS:8");
    EXPECT_FLOAT_EQ(scene.pmc->fps, 8.0f);
}

TEST(PlayerLabels, FrameRateReadingTruncates) {
    // Under half a second since the last reading there is no value at all, which is not the same
    // as a reading of 0.
    EXPECT_FALSE(FrameRateReading(10, 0.49, 0.0));
    EXPECT_EQ(FrameRateReading(59, 1.0, 0.0), 59);
    EXPECT_EQ(FrameRateReading(30, 0.51, 0.0), 58);  // 58.8 truncated
    EXPECT_EQ(FrameRateLabel(59), "FPS:59");
}

struct AnimationCase {
    MoveKind move;
    bool inHand;
    WeaponType kind;
    // Null means there is no animation to play; EXPECT_STREQ matches null only with null, so an
    // empty string would fail.
    const char* expected;
};

TEST(PlayerAnimations, WeaponInTheHandChoosesTheState) {
    const WeaponType none = WeaponType::None;
    // With nothing in the hand the kind is ignored, so RPG still gives the plain Run, and there is
    // no plain shot. A weapon in the hand of kind None or 7 gives null instead of falling back to
    // the plain names.
    const AnimationCase cases[] = {
        {MoveKind::Run, false, none, "Run"},           {MoveKind::Walk, false, none, "Walk"},
        {MoveKind::Shoot, false, none, nullptr},       {MoveKind::Run, false, WeaponType::RPG, "Run"},
        {MoveKind::Run, true, WeaponType::Pistol, "Gun_Run"},
        {MoveKind::Walk, true, WeaponType::Pistol, "Gun_walk"},
        {MoveKind::Shoot, true, WeaponType::Pistol, "Gun_Shot"},
        {MoveKind::Run, true, WeaponType::Rifle, "Rifle_Run"},
        {MoveKind::Walk, true, WeaponType::Rifle, "Rifle_walk"},
        {MoveKind::Shoot, true, WeaponType::Rifle, "Rifle_Shoot"},
        {MoveKind::Run, true, WeaponType::RPG, "RPG_Run"},
        {MoveKind::Walk, true, WeaponType::RPG, "RPG_walk"},
        {MoveKind::Shoot, true, WeaponType::RPG, "RPG_Shoot"},
        {MoveKind::Run, true, none, nullptr},          {MoveKind::Walk, true, FromInt<WeaponType>(7), nullptr},
    };
    for (const AnimationCase& c : cases)
        EXPECT_STREQ(MoveAnimation(c.move, c.inHand, c.kind), c.expected)
            << int(c.move) << " " << c.inHand << " " << int(c.kind);
}

TEST(PlayerAnimations, HeldWeaponOfUnknownKindChangesNothing) {
    PlayerScene scene;
    scene.Tick();
    Weapon& weapon = scene.engine.scene().CreateObject("Weapon").AddComponent<Weapon>();
    weapon.weaponType = WeaponType::None;
    scene.pmc->doesWeaponHave = true;
    scene.pmc->currentWeapon = &weapon;
    scene.pmc->DoRun();
    scene.pmc->DoShoot();
    EXPECT_EQ(scene.pmc->playerState, PlayerState::Idle);
    weapon.weaponType = WeaponType::Rifle;
    scene.pmc->DoShoot();
    EXPECT_EQ(scene.pmc->playerState, PlayerState::Shoot);
    EXPECT_EQ(scene.ShownAnimator().currentState(), "Rifle_Shoot");
    // currentWeapon still points at the rifle here, so it is the flag alone that brings back the
    // plain animation.
    scene.pmc->doesWeaponHave = false;  // put away: shooting does nothing, walking is plain
    scene.pmc->DoWalk();
    EXPECT_EQ(scene.ShownAnimator().currentState(), "Walk");
}

}  // namespace
}  // namespace st::game
