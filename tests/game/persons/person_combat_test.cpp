/*
 * Runs fights between persons and the player in a small simulated scene that advances 0.25 s per
 * frame. Damage reaches a person either through its sensor, which needs a striking player in range
 * and has its own time gate, or by a direct Damage call that skips the sensor. A hit then sets off
 * the rest: pose, text, HP bar, nearby teachers, delayed reports and finally the death countdown.
 * Most expected times are therefore multiples of a frame, chosen just before and just after a
 * limit. Tests that call Update directly examine a single step without moving the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/persons/person_sensor.h"
#include "tests/game/director/school_scene.h"

namespace st::game::test {
namespace {

// The player as persons see it, recording the hits it takes (seconds of game time, amount).
class PlayerStandIn : public Behaviour, public PlayerLink {
    ST_COMPONENT(PlayerStandIn)
public:
    PlayerState State() const override { return state; }
    Vec3 Position() const override { return transform().position(); }
    int Language() const override { return 0; }
    // Only records the hit and keeps no health, so a test can check the amount and time of each
    // one.
    void Damage(int iDamage) override { hits.push_back({float(Time::time()), iDamage}); }
    GameObject& Object() const override { return gameObject(); }

    struct Hit {
        float at;
        int amount;
    };
    PlayerState state = PlayerState::Idle;
    std::vector<Hit> hits;
};

// A student, a teacher and a police officer with their sensors, the director, and the player
// standing at the origin with a body volume. Everybody starts idle, far from the player and
// from each other, so nobody is in reach or in the vicinity of a hurt person by accident.
class PersonCombatTest : public ::testing::Test {
protected:
    PersonCombatTest() {
        student = &Add("Student", PersonType::Student, 0);
        teacher = &Add("Teacher", PersonType::Teacher, 20);
        officer = &Add("Police", PersonType::Police, 30);
        animal = &Add("Dog", PersonType::Animal, 40);
        school.AddDirector();
        CapsuleCollider& body = school.player->gameObject().AddComponent<CapsuleCollider>();
        body.radius = 0.3f;
        body.height = 1.8f;
        // Half the height of 1.8, so the capsule stands on the ground and reaches from 0 to 1.8.
        body.center = Vec3(0, 0.9f, 0);
        school.Tick();
        for (Person* p : {student, teacher, officer, animal}) p->SetIdle();
        Place(*student, Vec3(40, 0, 0));
        Place(*teacher, Vec3(-40, 0, 0));
        Place(*officer, Vec3(0, 0, 40));
        Place(*animal, Vec3(0, 0, -40));
        // 70 frames of 0.25 s are 17.5 s. The police report test counts toasts and expects exactly
        // one, so none may be left from start-up.
        school.Tick(70);  // the start-up toasts are gone
    }

    Person& Add(const std::string& name, PersonType type, int no) {
        Person& p = school.AddPerson({name, type, no, 7});
        // The sensor sits on a child object, so it moves with the person and can be found with
        // GetComponentInChildren.
        GameObject& o = school.engine.scene().CreateObject("PersonSensor", &p.gameObject());
        o.SetTag("PersonSensor");
        SphereCollider& volume = o.AddComponent<SphereCollider>();
        volume.isTrigger = true;
        volume.radius = 1.45f;
        volume.center = Vec3(0, 1.05f, 0);
        o.AddComponent<PersonSensor>();
        return p;
    }

    static void Place(Person& p, Vec3 at) {
        p.transform().SetPosition(at);
        // Without the stop, the agent could go on walking to an earlier destination and leave the
        // spot the test relies on.
        if (p.agent) p.agent->Stop();
    }
    // The state stays set until it is changed, so a person in range is hit again each time its
    // sensor's gate opens.
    void Strike(PlayerState state = PlayerState::Kick) { school.player->playerState = state; }

    SchoolScene school;
    Person* student = nullptr;
    Person* teacher = nullptr;
    Person* officer = nullptr;
    Person* animal = nullptr;
};

TEST_F(PersonCombatTest, FourKicksTwoSecondsApartKillAStudentWhichIsHiddenThreeSecondsLater) {
    // One unit away lies within the sensor's radius of 1.45, so the volume overlaps the player's
    // body.
    Place(*student, Vec3(1.0f, 0, 0));
    Strike();
    LogCapture log;
    int hits = 0;
    int last_hp = student->iHP;
    float seconds = 0;
    // The 20 s bound ends the loop if the student never dies; the assertion after it then reports
    // the failure.
    while (!student->IsDead() && seconds < 20) {
        school.Tick();
        // Counts finished frames: the fatal hit comes in the frame that begins at 6.75 s, so the
        // total is 7.0 when the loop ends.
        seconds += SchoolScene::kFrameSeconds;
        if (student->iHP != last_hp) {
            ++hits;
            // With 25 a hit, health goes 100, 75, 50, 25, 0, which makes the fourth hit the fatal
            // one.
            EXPECT_EQ(last_hp - student->iHP, 25);
            last_hp = student->iHP;
            if (!student->IsDead()) {
                EXPECT_EQ(student->personState, PersonState::Damage);
                EXPECT_EQ(MessageOf(*student).text, "It hurts");
                EXPECT_EQ(student->personMode, PersonMode::Attack);
            }
        }
        EXPECT_EQ(HpBarOf(*student).value, float(student->iHP));
    }
    ASSERT_TRUE(student->IsDead());
    EXPECT_EQ(hits, 4);
    // Hits on frames 0, 2.25, 4.5 and 6.75 s: the sensor's gate opens only past 2 seconds.
    EXPECT_FLOAT_EQ(seconds, 7.0f);
    EXPECT_EQ(student->iHP, 0);
    EXPECT_EQ(MessageOf(*student).text, "Will i die here");
    EXPECT_EQ(AnimatorOf(*student).currentState(), "Down");
    EXPECT_TRUE(log.Contains("Damage: Before HP:25"));
    EXPECT_TRUE(log.Contains("Damage: After  HP:0"));

    school.RunSeconds(2.75f);  // 3.0 s lying there: not yet past the countdown
    EXPECT_TRUE(student->gameObject().activeSelf());
    school.Tick();
    EXPECT_FALSE(student->gameObject().activeSelf());
    EXPECT_EQ(student->personState, PersonState::Die);
}

TEST_F(PersonCombatTest, OnlyAStrikingPlayerHurtsAndOnlyTheBodyOrVehicleSensorCounts) {
    struct Case {
        PlayerState state;
        const char* tag;
        bool hurt;
    };
    // The rows vary two conditions, the player's state and the tag on its object. The last row
    // strikes with a tag that does not count, so the state alone is not enough.
    const Case cases[] = {
        {PlayerState::Kick, "Player", true},       {PlayerState::Punch, "Player", true},
        {PlayerState::Attack, "PlayerSensor", true}, {PlayerState::Walk, "Player", false},
        {PlayerState::Idle, "Player", false},      {PlayerState::Kick, "Untagged", false},
    };
    Place(*student, Vec3(1.0f, 0, 0));
    for (const Case& c : cases) {
        // Health and state are restored for each row, so hits do not add up to a death that would
        // block the later rows.
        student->iHP = 100;
        student->personState = PersonState::Idle;
        school.player->gameObject().SetTag(c.tag);
        Strike(c.state);
        // The gate needs 2.25 s at this frame length, so 2.5 s holds at least one open frame even
        // if the previous row ended with a hit.
        school.RunSeconds(2.5f);  // the sensor's gate is open again
        // Compares with 100 rather than 75 because a row can be long enough for two hits.
        EXPECT_EQ(student->iHP < 100, c.hurt) << int(c.state) << " " << c.tag;
    }
}

TEST_F(PersonCombatTest, DamageTextsPosesAndTheHpBarByLanguageAndKind) {
    struct Case {
        PersonType type;
        int language;
        int hp_before;
        const char* bubble;  // "" when the language shows none
        const char* animation;
        PersonState state;
    };
    // A hit of 25 kills at exactly 25 as well as at 10, where health stops at 0 instead of -15. A
    // dying animal plays Die where a student plays Down, and language 2 loses only the text, not
    // the pose.
    const Case cases[] = {
        {PersonType::Student, 0, 100, "It hurts", "Damage", PersonState::Damage},
        {PersonType::Student, 1, 100, "痛い", "Damage", PersonState::Damage},
        {PersonType::Student, 0, 25, "Will i die here", "Down", PersonState::Die},
        {PersonType::Student, 1, 10, "ここで死ぬのか", "Down", PersonState::Die},
        {PersonType::Animal, 0, 20, "Will i die here", "Die", PersonState::Die},
        {PersonType::Student, 2, 100, "", "Damage", PersonState::Damage},
    };
    for (const Case& c : cases) {
        Person& p = c.type == PersonType::Animal ? *animal : *student;
        // Rows reuse the same student; a state of Die left by an earlier row would make the next
        // hit do nothing.
        p.personState = PersonState::Idle;
        p.iHP = c.hp_before;
        p.CloseSerif();
        school.player->iLanguage = c.language;
        p.Damage(25);
        EXPECT_EQ(p.iHP, std::max(0, c.hp_before - 25));
        EXPECT_EQ(p.personState, c.state);
        EXPECT_EQ(MessageOf(p).text, c.bubble) << c.language;
        EXPECT_EQ(AnimatorOf(p).currentState(), c.animation);
        EXPECT_EQ(HpBarOf(p).value, float(p.iHP));
    }
}

TEST_F(PersonCombatTest, ANegativeHitOrAHitOnTheDeadChangesNothing) {
    LogCapture log;
    // Subtracting a negative amount would heal, so it is refused with a logged error and health
    // stays at 100.
    student->Damage(-30);
    EXPECT_EQ(student->iHP, 100);
    EXPECT_EQ(student->personState, PersonState::Idle);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("negative amount -30"), std::string::npos);

    student->iHP = 10;
    student->Damage(25);
    ASSERT_TRUE(student->IsDead());
    // The second hit lands 2 s into the countdown. The check comes at 3.25 s after the fall but
    // only 1.25 s after that hit, so a restarted countdown would leave the student visible.
    school.RunSeconds(2.0f);
    student->Damage(25);
    EXPECT_EQ(student->iHP, 0);
    school.RunSeconds(1.25f);  // the countdown kept running from the first fall
    EXPECT_FALSE(student->gameObject().activeSelf());
}

TEST_F(PersonCombatTest, TeachersAndAnimalsNeverReportOthersReportOnceTenSecondsAfterTheFirstHit) {
    // The far teacher hears of a report only through the director's ReportTeacher.
    Person* far_teacher = &Add("FarTeacher", PersonType::Teacher, 21);
    school.director->teacherPersonList.Add(far_teacher);
    school.Tick();
    far_teacher->SetIdle();
    // Far outside the range in which a hurt person alerts teachers directly, so a change of mode
    // here can come only from a report.
    Place(*far_teacher, Vec3(-80, 0, 0));
    for (Person* victim : {teacher, animal, student, officer}) {
        // Two hits of 25 leave 950, so the victim survives; a person who dies before the report is
        // due does not make it.
        victim->iMaxHp = victim->iHP = 1000;
        Place(*victim, Vec3(1.0f, 0, 0));
        far_teacher->personMode = PersonMode::Normal;
        Strike();
        school.RunSeconds(2.5f);  // a second hit, 2.25 s after the first
        // Stops the kicking before a third hit, which would be due 4.5 s after the first.
        Strike(PlayerState::Idle);
        EXPECT_EQ(victim->iHP, 950) << victim->name();
        school.RunSeconds(7.25f);  // 9.75 s after the first hit
        EXPECT_EQ(far_teacher->personMode, PersonMode::Normal) << victim->name();
        // Now 10.25 s after the first hit, just past the 10 s delay of the report.
        school.RunSeconds(0.5f);
        const bool reports = victim->personType == PersonType::Student || victim->personType == PersonType::Police;
        EXPECT_EQ(far_teacher->personMode, reports ? PersonMode::Attack : PersonMode::Normal) << victim->name();
        EXPECT_EQ(victim->isTeacherReport, reports);
        // The second hit's call falls due 2.25 s later and finds the report made.
        far_teacher->personMode = PersonMode::Normal;
        // Runs to 13.25 s, past the second call at 12.25 s. Setting the mode back to Normal first
        // is what would expose a repeated report.
        school.RunSeconds(3.0f);
        EXPECT_EQ(far_teacher->personMode, PersonMode::Normal) << victim->name();
        // Calms the victim and moves it away, so the next victim is alone beside the player.
        victim->SetIdle();
        Place(*victim, Vec3(60, 0, 60));
    }
}

TEST_F(PersonCombatTest, AReportScheduledBeforeDeathFindsThePersonDead) {
    // The report is queued while the student is alive and falls due after 10 s, when it is dead
    // and already hidden; being dead must cancel it.
    student->RepoatTeacher();
    student->iHP = 1;
    student->Damage(25);
    school.RunSeconds(10.5f);
    EXPECT_FALSE(student->isTeacherReport);
    EXPECT_EQ(teacher->personMode, PersonMode::Normal);
}

TEST_F(PersonCombatTest, PoliceReportTwoSecondsLaterOnceAndSendsEveryOfficer) {
    student->RepoatPolice();
    // A second request before the first is due; both fall due within the run, yet only one toast
    // may appear.
    student->RepoatPolice();
    // 1.75 s is just short of the 2 s delay, and the following half second passes it at 2.25 s.
    school.RunSeconds(1.75f);
    EXPECT_EQ(officer->personMode, PersonMode::Normal);
    school.RunSeconds(0.5f);
    EXPECT_EQ(officer->personMode, PersonMode::Attack_Pistol);
    EXPECT_TRUE(student->isPoliceReport);
    EXPECT_EQ(ToastCount(school.engine), 1);
}

TEST_F(PersonCombatTest, AHurtPersonBringsTheTeachersWithinSquaredDistanceTenIntoAttack) {
    Person* near_teacher = &Add("NearTeacher", PersonType::Teacher, 22);
    school.director->teacherPersonList.Add(near_teacher);
    school.Tick();
    near_teacher->SetIdle();
    Place(*student, Vec3(50, 0, 50));
    Place(*near_teacher, Vec3(51, 0, 53));  // squared distance 1 + 9 = 10: included
    Place(*teacher, Vec3(51, 0, 53.1f));    // 10.61: left alone
    // The alert happens inside Damage itself: the teacher's mode and target are checked without a
    // frame in between.
    student->Damage(25);
    EXPECT_EQ(near_teacher->personMode, PersonMode::Attack);
    EXPECT_EQ(near_teacher->target.Get(), &school.player->gameObject());
    EXPECT_EQ(teacher->personMode, PersonMode::Normal);
    EXPECT_FALSE(student->isTeacherReport);  // no report has been made
}

TEST_F(PersonCombatTest, MeleeReachStopsAndStrikesAt1_4AndFollowsAt1_5) {
    struct Row {
        Person* person;
        float distance;
        bool strikes;
        PersonState moving;
        const char* strike_animation;
    };
    // The reach lies between 1.4 and 1.5 for all three kinds. They differ in how they follow,
    // since the teacher runs and the others walk, and in the animal's own strike animation.
    const Row rows[] = {
        {student, 1.4f, true, PersonState::Walk, "Kick"},  {student, 1.5f, false, PersonState::Walk, "Kick"},
        {teacher, 1.4f, true, PersonState::Run, "Kick"},   {teacher, 1.5f, false, PersonState::Run, "Kick"},
        {animal, 1.4f, true, PersonState::Walk, "Attack"}, {animal, 1.5f, false, PersonState::Walk, "Attack"},
    };
    for (const Row& r : rows) {
        Person& p = *r.person;
        p.SetIdle();
        Place(p, Vec3(0, 0, r.distance));
        // These are elapsed times; 999 is far past both the 3 s between strikes and the 2 s pause
        // after a hit, so distance alone decides.
        p.lastAtackTime = 999;
        p.lastDamageTime = 999;
        LogCapture log;
        p.StartAttack();
        // Called directly to take one decision, before the agent can move the person and change
        // the distance.
        p.Update();
        if (r.strikes) {
            EXPECT_EQ(p.personState, PersonState::Attack) << p.name() << " " << r.distance;
            EXPECT_EQ(AnimatorOf(p).currentState(), r.strike_animation);
            EXPECT_TRUE(p.agent->isStopped);
            EXPECT_TRUE(log.Contains("敵キャラ 攻撃"));
            EXPECT_NEAR(p.transform().eulerAngles().y, 180.0f, 1e-3f);  // faces the player at the origin
        } else {
            EXPECT_EQ(p.personState, r.moving) << p.name() << " " << r.distance;
            EXPECT_FALSE(p.agent->isStopped);
            EXPECT_EQ(p.agent->destination(), Vec3(0, 0, 0));
            EXPECT_TRUE(log.Contains("敵キャラ 移動"));
        }
        p.SetIdle();
        Place(p, Vec3(60, 0, 60 + r.distance * 10));
    }
}

// The player stands still within the teacher's reach and inside its sensor: a kick every 3 s,
// each held 0.33 s, in which the sensor (its own gate open) costs the player attackPower.
TEST_F(PersonCombatTest, AttackingTeacherKicksEveryThreeSecondsEachCostingAttackPower) {
    PlayerStandIn& stand_in = school.player->gameObject().AddComponent<PlayerStandIn>();
    school.Tick();
    teacher->playerMoveController = &stand_in;
    teacher->gameObject().GetComponentInChildren<PersonSensor>()->playerMoveController = &stand_in;
    teacher->attackPower = 30;
    Place(*teacher, Vec3(0, 0, 1.2f));
    teacher->StartDispatch();
    int kicks = 0;
    PersonState previous = teacher->personState;
    for (int frame = 0; frame < 48; ++frame) {  // 12 s
        school.Tick();
        // Counts only the change into Attack, because a kick held for 0.33 s spans more than one
        // frame and would otherwise be counted twice.
        if (teacher->personState == PersonState::Attack && previous != PersonState::Attack) ++kicks;
        if (previous == PersonState::Attack && teacher->personState != PersonState::Attack) {
            EXPECT_EQ(teacher->personState, PersonState::Guard);
        }
        previous = teacher->personState;
    }
    EXPECT_EQ(kicks, 4);  // at 0, 3, 6 and 9 s
    ASSERT_EQ(stand_in.hits.size(), 4u);
    for (std::size_t i = 0; i < stand_in.hits.size(); ++i) {
        EXPECT_EQ(stand_in.hits[i].amount, 30);
        if (i > 0) {
            // The tolerance of 0.3 s covers a shift of one 0.25 s frame.
            EXPECT_NEAR(stand_in.hits[i].at - stand_in.hits[i - 1].at, 3.0f, 0.3f);
        }
    }
}

TEST_F(PersonCombatTest, ForTwoSecondsAfterAHitAnAttackerNeitherStrikesNorFollows) {
    // Five units is out of reach, so without the hit the teacher would run after the player;
    // standing still shows the pause at work.
    Place(*teacher, Vec3(0, 0, 5));
    teacher->StartAttack();
    teacher->lastAtackTime = 999;
    teacher->Damage(25);
    school.Tick();
    EXPECT_TRUE(teacher->agent->isStopped);
    EXPECT_EQ(teacher->personState, PersonState::Damage);
    // Together with the frame above this makes 2.25 s since the hit, just past the pause, and the
    // chase starts again.
    school.RunSeconds(2.0f);
    EXPECT_EQ(teacher->personState, PersonState::Run);
    EXPECT_FALSE(teacher->agent->isStopped);
}

TEST_F(PersonCombatTest, PoliceOfficerNineUnitsAwayAimsAndShootsEveryThreeSecondsHurtingNobody) {
    Place(*officer, Vec3(0, 0, 9));
    officer->StartDispatch();
    LogCapture log;
    const int hp = school.player->iHp;
    // Ends after the shot at 9 s and well before the one due at 12 s, so exactly four are logged.
    school.RunSeconds(9.5f);
    EXPECT_EQ(log.Count("敵キャラ　ピストル攻撃"), 4u);  // at 0, 3, 6 and 9 s
    EXPECT_EQ(officer->personState, PersonState::Idle_Aim);
    EXPECT_TRUE(officer->agent->isStopped);
    EXPECT_EQ(school.player->iHp, hp);
    EXPECT_EQ(officer->transform().position(), Vec3(0, 0, 9));
    Place(*officer, Vec3(0, 0, 1.2f));  // aiming within the sensor: still nobody is hurt
    school.RunSeconds(4.0f);
    EXPECT_EQ(school.player->iHp, hp);

    // 9 units was close enough to shoot and 11 is not, so the officer's agent is released again
    // and it walks.
    Place(*officer, Vec3(0, 0, 11));  // out of pistol range: walks closer
    officer->Update();
    EXPECT_EQ(officer->personState, PersonState::Walk);
    EXPECT_FALSE(officer->agent->isStopped);
}

}  // namespace
}  // namespace st::game::test
