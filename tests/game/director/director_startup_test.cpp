/*
 * Checks what the director's first frame leaves behind, and the small panel and clock methods
 * called on it afterwards. The fixture builds the school day, the director and its panels but does
 * not tick, so each fixture test runs the start-up itself and can act before it. From there the
 * tests call GameManager's methods directly and read the result back from active flags, text
 * fields, person modes or the local ads' screen. The last test has no director and reads the data
 * tables of freshly built components.
 */
#include <gtest/gtest.h>

#include "engine/ads/ad_system.h"
#include "engine/core/log.h"
#include "game/director/message_data.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

// The director with every panel and scene object of its start-up, as plain objects.
class DirectorStartUpTest : public ::testing::Test {
protected:
    DirectorStartUpTest() {
        school.AddSchoolDay();
        school.AddDirectorPanels(school.AddDirector());
    }
    static bool Shown(const Ref<GameObject>& o) { return o->activeSelf(); }
    template <class W>
    static bool Shown(const Ref<W>& w) {
        // For a reference to a component, the flag is read from the object that carries it.
        return w->gameObject().activeSelf();
    }
    SchoolScene school;
};

TEST_F(DirectorStartUpTest, LeavesThePanelsAsThePlayerExpectsThemAndWritesItsLines) {
    // The capture has to exist before the first Tick, because the lines compared below are written
    // during start-up.
    LogCapture log;
    school.Tick();
    const GameManager& gm = *school.director;
    EXPECT_TRUE(Shown(gm.canvasUI));
    EXPECT_FALSE(Shown(gm.canvasMenu));
    EXPECT_TRUE(Shown(gm.canvasCommandMenu));  // left as the scene has it
    EXPECT_FALSE(Shown(gm.canvasGameOver));
    EXPECT_FALSE(Shown(gm.canvasBuyRestrant));
    EXPECT_FALSE(Shown(gm.canvasVendingMachine));
    EXPECT_FALSE(Shown(gm.buttonMessage));
    EXPECT_FALSE(Shown(gm.imageComment));
    EXPECT_TRUE(Shown(gm.schoolOutside));
    EXPECT_FALSE(Shown(gm.schoolInternal));
    EXPECT_TRUE(Shown(gm.chairObjects));
    EXPECT_TRUE(Shown(gm.mainCamera));
    EXPECT_FALSE(Shown(gm.mainCameraBike));
    EXPECT_FALSE(Shown(gm.mainCameraCar));
    EXPECT_FALSE(Shown(gm.mainCameraInner));
    EXPECT_EQ(gm.playerMoveController.Get(), school.player);
    EXPECT_EQ(gm.placeInfo.Get(), school.placeInfo);
    EXPECT_EQ(gm.iHour, 8);
    EXPECT_EQ(gm.iMinute, 30);
    EXPECT_TRUE(log.Errors().empty());
    const std::vector<std::string> lines = log.Texts(LogLevel::Info);
    // Gives the index of the first line equal to the whole text, so the EXPECT_LT calls below
    // check the order in which the start-up steps ran.
    const auto at = [&](const char* text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
    EXPECT_LT(at("GameManager::これから PlaceInfoをセットする"), at("GameManager::キャラクターの初期配置をする"));
    EXPECT_LT(at("GameManager::キャラクターの初期配置をする"), at("生徒 No:0 を最初の配置にする"));
}

// The ads of the game scene: service B started, service A's banner at the bottom centre shown
// only with the menus, and a rewarded ad loaded and kept ready.
TEST_F(DirectorStartUpTest, BannerAtTheBottomShowsWithTheMenusAndARewardedAdIsLoaded) {
    school.Tick();
    ads::LocalAds& ads = GameAds();
    // The services need time after the first frame to initialise and to load the rewarded ad.
    school.RunSeconds(3);
    EXPECT_TRUE(ads.b().IsInitialized());
    EXPECT_TRUE(ads.a().IsInitialized());
    EXPECT_TRUE(ads.a().IsRewardedAdReady(kTestRewardUnit));
    EXPECT_TRUE(ads.Screen().banners.empty());
    GameManager& gm = *school.director;
    for (int i = 0; i < 2; ++i) {
        // Round 0 opens and closes the main menu, round 1 the command menu; both must bring up the
        // same banner and take it away again.
        if (i == 0) gm.ShowCanvasMenu(); else gm.ShowCanvasCommandMenu();
        // An ASSERT, because the lines below index banners[0], which must not be read when the
        // list is empty.
        ASSERT_EQ(ads.Screen().banners.size(), 1u) << i;
        EXPECT_EQ(ads.Screen().banners[0].ad_unit_id, kTestBannerUnit);
        EXPECT_EQ(ads.Screen().banners[0].position, ads::BannerPosition::BottomCenter);
        EXPECT_EQ(ads.Screen().banners[0].background, ads::kBlack);
        if (i == 0) gm.CloseCavasMenu(); else gm.CloseCanvasCommandMenu();
        EXPECT_TRUE(ads.Screen().banners.empty()) << i;
    }
    gm.CloseCavasMenu();  // a menu that is not open hides the banner all the same
    EXPECT_TRUE(ads.Screen().banners.empty());
}

TEST_F(DirectorStartUpTest, MessageAndCommentPanels) {
    school.Tick();
    GameManager& gm = *school.director;
    // An empty text still opens the button: showing it does not depend on there being something to
    // say.
    gm.DisplayMessage("");
    EXPECT_TRUE(Shown(gm.buttonMessage));
    EXPECT_EQ(gm.textMessage->text, "");
    gm.CloseMessage();
    EXPECT_FALSE(Shown(gm.buttonMessage));
    EXPECT_TRUE(gm.textMessage->gameObject().activeSelf());  // only the button is hidden
    gm.DisplayComment("Sit here?");
    EXPECT_TRUE(Shown(gm.imageComment));
    EXPECT_EQ(gm.textComment->text, "Sit here?");
    gm.CloseComment();
    EXPECT_FALSE(Shown(gm.imageComment));
    // The command menu is already active after start-up, so the change to watch here is the
    // closing one.
    gm.ShowCanvasCommandMenu();
    EXPECT_TRUE(Shown(gm.canvasCommandMenu));
    gm.CloseCanvasCommandMenu();
    EXPECT_FALSE(Shown(gm.canvasCommandMenu));
}

TEST_F(DirectorStartUpTest, SetCharacterModeByTimeSendsEveryoneHomeOnlyBetweenFourAndFive) {
    school.Tick();
    struct Case {
        int hour, minute;
        bool home;
    };
    // The window is hour 16 alone: 15:59 and 17:00 fall just outside it, 16:00 and 16:59 are its
    // first and last minutes.
    for (const Case c : {Case{15, 59, false}, Case{17, 0, false}, Case{16, 0, true}, Case{16, 59, true}}) {
        // Clears what the round before left, so Gohome can only come from this round's call.
        for (const Ref<Person>& p : school.students) p->SetIdle();
        school.director->iHour = c.hour;
        school.director->iMinute = c.minute;
        school.director->SetCharacterModeByTime();
        EXPECT_EQ(school.students[0]->personMode == PersonMode::Gohome, c.home) << c.hour << ":" << c.minute;
    }
}

TEST(DirectorTables, MessageDataAndPlaceInfoStartWithTheTownsTables) {
    // Nothing ticks in this test, so the tables must be filled as soon as their components are
    // built.
    SchoolScene school;
    MessageData& md = school.engine.scene().CreateObject("MessageData").AddComponent<MessageData>();
    EXPECT_EQ(md.languageList.Items(), (std::vector<std::string>{"English", "日本語"}));
    EXPECT_EQ(md.goList_jp[0], "教室2-1");
    EXPECT_EQ(md.goList_jp[24], "公園");
    EXPECT_EQ(md.goList_en[16], "");
    EXPECT_EQ(md.eventList_en[4], "After School");
    EXPECT_EQ(md.eventList_jp.Count(), 10);
    EXPECT_EQ(md.personActionList_jp[6], "プレゼント");

    const PlaceInfo& p = *school.placeInfo;
    // Pairs each list, by pointer to avoid a copy, with its expected length. Seats and angles need
    // not match: the student seats end at index 31 while their angles run to 34, so an index valid
    // in one list may be past the end of the other.
    const std::pair<const List<Vec3>*, int> sizes[] = {
        {&p.class11_seatList, 0},          {&p.subway_entrance_list, 5},   {&p.subway_entrance_angleList, 5},
        {&p.student_seatList, 32},         {&p.student_seatAngleList, 35}, {&p.student_dojoSeatList, 4},
        {&p.student_pcroomSeatList, 16},   {&p.student_poolPositionList, 4}, {&p.teacher_seatList, 10},
        {&p.toilet_seatList, 18},          {&p.restaurant_seatList, 96},   {&p.restaurant_seatAngleList, 96},
        {&p.student_meetingroom1FSeatList, 0},
    };
    for (const auto& [list, count] : sizes) EXPECT_EQ(list->Count(), count);
    EXPECT_EQ(p.toilet_seatList[17], Vec3(16.2f, 4.1f, 6.8f));
}

}  // namespace
}  // namespace st::game::test
