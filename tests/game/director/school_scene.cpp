/*
 * Builds the school scene for the director and person tests and gives each test process its own
 * data directory and ad settings. The SchoolScene constructor prepares both before the engine
 * exists, then creates the places and the player. Persons are added next and the director after
 * them, since it receives the lists as they stand; panels follow, and only then do frames run. The
 * accessors at the end find a person's parts by the object names that AddPerson gives, so the two
 * must change together.
 */
#include "tests/game/director/school_scene.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/platform/current_settings.h"
#include "engine/scene/registry.h"
#include "engine/ui/widgets.h"

namespace st::game::test {
namespace {

EngineConfig Deterministic() {
    EngineConfig c;
    c.deterministic = true;
    c.fixed_frame_dt = SchoolScene::kFrameSeconds;
    return c;
}

// Throws instead of returning null, so a wrong path or a person built without widgets fails with
// the path in the message.
GameObject& Child(Person& p, const char* path) {
    GameObject* o = p.gameObject().FindChild(path);
    if (!o) throw std::runtime_error(std::string("no child ") + path);
    return *o;
}

// Empty means no directory has been chosen yet, which UseTestDataDirectory uses as its run-once
// flag.
std::string& TestDataDirectory() {
    static std::string dir;
    return dir;
}

void RemoveTestDataDirectory() {
    // The error code overload keeps a failed removal from throwing, which inside an exit handler
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(TestDataDirectory(), ignored);
}

}  // namespace

void UseTestDataDirectory() {
    // This call also constructs the static string before the handler is registered below. Exit
    // work runs in reverse order, so the string still exists when the handler reads it.
    if (!TestDataDirectory().empty()) return;
    // The process id keeps test programs that run at the same time out of each other's files.
    TestDataDirectory() = std::string(ST_BINARY_DIR) + "/test-data/" + std::to_string(::getpid());
    ::setenv("SCHOOLTOWN_DATA_DIR", TestDataDirectory().c_str(), 1);
    std::atexit(&RemoveTestDataDirectory);
}

std::filesystem::path UseFreshTestStore() {
    // Sets the parent directory now, so that a SchoolScene built later finds it chosen and changes
    // nothing. The counter then gives store-1, store-2 and so on within this process.
    UseTestDataDirectory();
    static int count = 0;
    const std::filesystem::path dir =
        std::filesystem::path(TestDataDirectory()) / ("store-" + std::to_string(++count));
    platform::SetDataDirFlag(dir.string());
    return dir;
}

void UseTestAdSettings() {
    platform::Settings settings = platform::CurrentSettings();
    // A reference into the local copy; nothing takes effect until SetCurrentSettings receives the
    // whole copy at the end.
    platform::AdSettings& a = settings.ads;
    // The banner unit marks settings already applied, so building another scene keeps changes a
    // test has made to the other ad fields.
    if (a.banner_ad_unit_id == kTestBannerUnit) return;
    a.sdk_key = platform::SecretString(std::string(43, 'K') + std::string(43, '_'));
    a.banner_ad_unit_id = kTestBannerUnit;
    a.reward_ad_unit_id = kTestRewardUnit;
    a.game_id = "1234567";
    platform::LocalAdBehaviour b;
    b.latency_seconds = 1.0;
    b.video_seconds = 10.0;
    b.skip_after_seconds = 3.0;
    a.local_a = b;
    a.local_b = b;
    a.local_b_preload_placements = {"video", "rewardedVideo"};
    platform::SetCurrentSettings(std::move(settings));
}

// The comma operator runs the two set-up calls before the engine is constructed and passes on only
// the value of Deterministic().
SchoolScene::SchoolScene() : engine((UseTestDataDirectory(), UseTestAdSettings(), Deterministic())) {
    engine.SetOperationInvoker(&Registry::InvokeByName);
    Scene& s = engine.scene();
    placeInfo = &s.CreateObject("PlaceInfo").AddComponent<PlaceInfo>();
    GameObject& group = s.CreateObject("PlayerGroup");
    GameObject& player_object = s.CreateObject("Player", &group);
    player_object.SetTag("Player");
    player = &player_object.AddComponent<PlayerMoveController>();
    // The persons read the controller's language and position; its own steps (labels, movement)
    // need a whole player rig and are not under test here.
    player->SetEnabled(false);
    // AddDirector looks this object up by path to use it as the parent.
    s.CreateObject("Root");
}

// Person > Body (Animator), Person > Canvas > {Name (Text), Bubble (Image) > Message (Text), HP (Slider)}
Person& SchoolScene::AddPerson(const PersonSetup& setup) {
    Scene& s = engine.scene();
    GameObject& o = s.CreateObject(setup.name);
    Person& p = o.AddComponent<Person>();
    p.personType = setup.type;
    p.iNo = setup.iNo;
    p.iPositionNo = setup.iPositionNo;
    p.defaultState = setup.defaultState;
    p.personMode = setup.mode;
    p.personNameEN = setup.name + " EN";
    p.personNameJP = setup.name + " JP";
    o.AddComponent<NavAgent>();
    s.CreateObject("Body", &o).AddComponent<Animator>();
    // Without widgets there is no Canvas, so of the part accessors only AnimatorOf works for that
    // person.
    if (setup.widgets) {
        GameObject& canvas = s.CreateObject("Canvas", &o);
        canvas.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
        s.CreateObject("Name", &canvas).AddComponent<Text>();
        GameObject& bubble = s.CreateObject("Bubble", &canvas);
        bubble.AddComponent<Image>();
        s.CreateObject("Message", &bubble).AddComponent<Text>();
        s.CreateObject("HP", &canvas).AddComponent<Slider>();
    }
    // A type other than Teacher or Police lands in students. A director that already exists is not
    // told of the new person.
    if (setup.type == PersonType::Teacher) teachers.Add(&p);
    else if (setup.type == PersonType::Police) police.Add(&p);
    else students.Add(&p);
    return p;
}

GameManager& SchoolScene::AddDirector() {
    GameObject& o = engine.scene().CreateObject("GameManager", engine.scene().FindPath("Root"));
    director = &o.AddComponent<GameManager>();
    director->studentPersonList = students;
    director->teacherPersonList = teachers;
    director->policePersonList = police;
    director->textTime = &engine.scene().CreateObject("Time", &o).AddComponent<Text>();
    return *director;
}

void SchoolScene::AddDirectorPanels(GameManager& gm) {
    Scene& s = engine.scene();
    GameObject& panels = s.CreateObject("Panels");
    // Each in the state the director's start-up must change (or leave, for the command menu).
    auto panel = [&](const char* name, bool active) {
        GameObject& o = s.CreateObject(name, &panels);
        o.SetActive(active);
        return &o;
    };
    gm.canvasUI = panel("CanvasUI", false);
    gm.canvasMenu = panel("CanvasMenu", true);
    gm.canvasCommandMenu = panel("CanvasCommandMenu", true);
    gm.canvasGameOver = panel("CanvasGameOver", true);
    gm.canvasBuyRestrant = panel("CanvasBuyRestrant", true);
    gm.canvasVendingMachine = panel("CanvasVendingMachine", true);
    gm.schoolOutside = panel("SchoolOutside", false);
    gm.schoolInternal = panel("SchoolInternal", true);
    gm.chairObjects = panel("ChairObjects", false);
    gm.mainCamera = panel("MainCamera", false);
    gm.mainCameraBike = panel("MainCameraBike", true);
    gm.mainCameraCar = panel("MainCameraCar", true);
    gm.mainCameraInner = panel("MainCameraInner", true);
    // The button sits on the panel itself and its label on a child named Text; the comment panel
    // below is built alike.
    GameObject& message = *panel("Message", true);
    gm.buttonMessage = &message.AddComponent<Button>();
    gm.textMessage = &s.CreateObject("Text", &message).AddComponent<Text>();
    GameObject& comment = *panel("Comment", true);
    gm.imageComment = &comment.AddComponent<Image>();
    gm.textComment = &s.CreateObject("Text", &comment).AddComponent<Text>();
}

void SchoolScene::AddSchoolDay() {
    for (int i = 0; i < 12; ++i)
        AddPerson({"Student" + std::to_string(i), PersonType::Student, i, 11 + i, PersonState::Sit});
    // Numbering continues from the students, giving 12 to 14, so iNo is unique across both groups
    // and can pick a seat in a shared table.
    for (int i = 0; i < 3; ++i)
        AddPerson({"Teacher" + std::to_string(i), PersonType::Teacher, 12 + i, 7 + i, PersonState::Idle});
}

void SchoolScene::Tick(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick();
}

// Rounds to the nearest whole frame: 0.9 s gives 3.6 + 0.5, cut to 4 frames, while 0.1 s gives
// 0.9, cut to none.
void SchoolScene::RunSeconds(float seconds) { Tick(int(seconds / kFrameSeconds + 0.5f)); }

Animator& AnimatorOf(Person& p) { return *Child(p, "Body").GetComponent<Animator>(); }
Image& BubbleOf(Person& p) { return *Child(p, "Canvas/Bubble").GetComponent<Image>(); }
Text& MessageOf(Person& p) { return *Child(p, "Canvas/Bubble/Message").GetComponent<Text>(); }
Text& NamePlateOf(Person& p) { return *Child(p, "Canvas/Name").GetComponent<Text>(); }
Slider& HpBarOf(Person& p) { return *Child(p, "Canvas/HP").GetComponent<Slider>(); }

int ToastCount(Engine& engine) {
    int n = 0;
    // Destroyed objects can still be in the list, so they are skipped by flag.
    for (const auto& o : engine.scene().objects())
        if (!o->IsDestroyed() && o->name() == "ToastCanbas") ++n;
    return n;
}

std::string ToastText(Engine& engine, int i) {
    for (const auto& o : engine.scene().objects()) {
        if (o->IsDestroyed() || o->name() != "ToastCanbas") continue;
        // The countdown moves only on live toasts. With two showing, i = 1 passes the first and
        // returns the second, and i = 2 runs out and gives an empty string, as a negative i does.
        if (i-- == 0) return o->FindChild("Image/Text")->GetComponent<Text>()->text;
    }
    return {};
}

}  // namespace st::game::test
