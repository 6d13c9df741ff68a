#pragma once
// A school built in code for the director and person tests: "PlaceInfo" with the town's
// default tables, "PlayerGroup/Player" with the player controller, persons with their agent,
// animation controller and head widgets, and "Root/GameManager". Frames are deterministic.
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "game/director/game_manager.h"
#include "game/persons/person.h"
#include "game/persons/place_info.h"
#include "game/player/player_move_controller.h"

namespace st::game::test {

struct PersonSetup {
    std::string name;
    PersonType type = PersonType::Student;
    int iNo = 0;
    int iPositionNo = 0;
    PersonState defaultState = PersonState::Idle;
    PersonMode mode = PersonMode::Normal;
    bool widgets = true;
};

class SchoolScene {
public:
    static constexpr float kFrameSeconds = 0.25f;  // exact in binary: timers add up exactly

    SchoolScene();

    Person& AddPerson(const PersonSetup& setup);
    // The director below "Root", with the lists of persons added so far by kind.
    GameManager& AddDirector();
    // Every panel, world half and camera the director switches, as plain objects, each in the
    // state its start-up must change.
    void AddDirectorPanels(GameManager& gm);
    // 12 students (iNo i, classroom seat 11 + i, sitting) and 3 teachers (iNo 12 + i, seats 7, 8, 9).
    void AddSchoolDay();

    void Tick(int frames = 1);
    void RunSeconds(float seconds);
    // Runs until every listed person satisfies done(), or the seconds run out.
    template <class Done>
    bool RunUntil(float max_seconds, Done done) {
        for (float t = 0; t < max_seconds; t += kFrameSeconds) {
            if (done()) return true;
            Tick();
        }
        return done();
    }

    Engine engine;
    PlaceInfo* placeInfo = nullptr;
    PlayerMoveController* player = nullptr;
    GameManager* director = nullptr;
    List<Ref<Person>> students, teachers, police;
};

// Points the save store at a directory of this test program's own below the build tree (removed
// at exit). SchoolScene does it; tests with an engine of their own call it first.
void UseTestDataDirectory();
// Points the save store of engines that have not opened it yet at an empty directory of its
// own (below the test data directory), and returns that directory.
std::filesystem::path UseFreshTestStore();

// Ad settings of valid form with round local timings (answers after 1 s, 10 s videos, skip
// after 3 s). SchoolScene does it; the ad engine system reads them when it is first used.
inline const std::string kTestBannerUnit = "00000000000000b1";
inline const std::string kTestRewardUnit = "00000000000000e1";
void UseTestAdSettings();

// Parts of a person's object built by AddPerson.
Animator& AnimatorOf(Person& p);
Image& BubbleOf(Person& p);
Text& MessageOf(Person& p);
Text& NamePlateOf(Person& p);
Slider& HpBarOf(Person& p);

// Objects named "ToastCanbas" in the scene, not yet destroyed.
int ToastCount(Engine& engine);
// The text of the i-th toast still showing.
std::string ToastText(Engine& engine, int i = 0);

}  // namespace st::game::test
