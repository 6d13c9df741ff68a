/*
 * Checks who is sent after the player, and what toast is shown, when the director handles a
 * report. ExecuteCommand(1) sets the police officer on the player and ExecuteCommand(0) the
 * teachers, while StartDispatchVicinity picks teachers by their distance from a point. The fixture
 * lets start-up run, then puts the people back to idle so that a changed mode comes from the call
 * under test. The last test covers the saved language index that start-up loads into the director.
 */
#include <gtest/gtest.h>

#include "engine/store/store_system.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

// A director with a student, three teachers and a police officer, all standing where the
// scene put them (their start-up trips are not under test here).
class DispatchTest : public ::testing::Test {
protected:
    DispatchTest() {
        student = &school.AddPerson({"Student", PersonType::Student, 0, 11});
        for (int i = 0; i < 3; ++i) teacher[i] = &school.AddPerson({"Teacher" + std::to_string(i), PersonType::Teacher, 20 + i, 7});
        officer = &school.AddPerson({"Police", PersonType::Police, 30, 0});
        school.AddDirector();
        school.Tick();
        // This has to follow the first Tick, since it is start-up that may send people on their
        // way.
        for (Person* p : {student, teacher[0], teacher[1], teacher[2], officer}) p->SetIdle();
        school.Tick(70);  // the start-up toasts, if any, are gone
    }
    SchoolScene school;
    Person* student = nullptr;
    Person* teacher[3] = {};
    Person* officer = nullptr;
};

TEST_F(DispatchTest, ReportsToastInTheDirectorsLanguageAndDispatchWhateverTheLanguage) {
    struct Case {
        int command;
        int language;
        const char* toast;  // nullptr: none
    };
    // Languages 2 and -1 have no text, so no toast appears, yet the people are still dispatched.
    const Case cases[] = {
        {1, 0, "You have been reported to the police"},
        {1, 1, "警察に通報された"},
        {1, 2, nullptr},
        {0, 0, "You were reported to the teacher"},
        {0, 1, "先生に通報された"},
        {0, -1, nullptr},
    };
    for (const Case& c : cases) {
        // Without this the officer sent out by the first three cases would still be attacking when
        // the teacher cases expect him to be Normal.
        for (Person* p : {student, teacher[0], teacher[1], teacher[2], officer}) p->SetIdle();
        school.director->iLanguage = c.language;
        school.director->ExecuteCommand(c.command);
        if (c.toast) {
            // Stops the test before ToastText asks for a toast that is not there.
            ASSERT_EQ(ToastCount(school.engine), 1) << c.command << "/" << c.language;
            EXPECT_EQ(ToastText(school.engine), c.toast);
        } else {
            EXPECT_EQ(ToastCount(school.engine), 0) << c.command << "/" << c.language;
        }
        if (c.command == 1) {
            EXPECT_EQ(officer->personMode, PersonMode::Attack_Pistol);
            EXPECT_EQ(officer->target.Get(), &school.player->gameObject());
            EXPECT_EQ(teacher[0]->personMode, PersonMode::Normal);
        } else {
            for (Person* t : teacher) EXPECT_EQ(t->personMode, PersonMode::Attack);
            EXPECT_EQ(officer->personMode, PersonMode::Normal);
        }
        EXPECT_EQ(student->personMode, PersonMode::Normal);
        school.Tick(61);
        EXPECT_EQ(ToastCount(school.engine), 0);
    }
}

TEST_F(DispatchTest, VicinityDispatchReachesTeachersWithinSquaredDistanceTen) {
    const Vec3 hurt{100, 0, 100};
    // The squares decide: 3 * 3 = 9 is within 10, while 3.2 * 3.2 = 10.24 for the next teacher is
    // not.
    teacher[0]->transform().SetPosition(hurt + Vec3(3, 0, 0));
    teacher[1]->transform().SetPosition(hurt + Vec3(0, 0, 3.2f));
    teacher[2]->transform().SetPosition(hurt + Vec3(1, 0, 0));
    teacher[2]->personMode = PersonMode::Attack;
    // The third teacher is near enough but busy. The mode would read Attack either way, so a
    // different target is what shows whether he was dispatched again.
    GameObject& elsewhere = school.engine.scene().CreateObject("Elsewhere");
    teacher[2]->target = &elsewhere;
    // Officer and student stand on the very spot, so distance cannot be what keeps them out.
    officer->transform().SetPosition(hurt);
    student->transform().SetPosition(hurt);

    school.director->StartDispatchVicinity(hurt);
    EXPECT_EQ(teacher[0]->personMode, PersonMode::Attack);
    EXPECT_EQ(teacher[0]->target.Get(), &school.player->gameObject());
    EXPECT_EQ(teacher[1]->personMode, PersonMode::Normal);
    EXPECT_EQ(teacher[2]->target.Get(), &elsewhere);  // already attacking: not dispatched again
    EXPECT_EQ(officer->personMode, PersonMode::Normal);
    EXPECT_EQ(student->personMode, PersonMode::Normal);
    EXPECT_EQ(ToastCount(school.engine), 0);
}

TEST(DirectorLanguage, StartUpLoadsTheSavedLanguageIndexOrZero) {
    for (const int saved : {-1, 1, 0}) {
        SchoolScene school;
        // The value is stored before the first Tick, which is when the director reads it. Here -1
        // stands for a save with text under the key, which must load as 0.
        if (saved >= 0) GameSaveStore().SaveInt("iLanguage", saved);
        else GameSaveStore().SaveString("iLanguage", "not a number");
        // Starting from 7 shows that start-up really writes the field, even when the result is 0.
        school.AddDirector().iLanguage = 7;
        school.Tick();
        EXPECT_EQ(school.director->iLanguage, saved < 0 ? 0 : saved) << saved;
    }
}

}  // namespace
}  // namespace st::game::test
