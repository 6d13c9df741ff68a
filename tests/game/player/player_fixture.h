/*
 * Builds a complete player scene in the constructor and then leaves time to the test. Nothing runs
 * until the first Tick, which performs the controller's start-up, so tests tick once before
 * pressing buttons. From then on a test calls the controller directly, sets the stick, ticks, and
 * reads the results from public fields, the shown animator and the recorder's shared counters. The
 * scene also points the save store at a data directory through an environment variable, which is
 * process-wide, so scenes should live one at a time.
 */
#pragma once
// A small game scene around one PlayerMoveController, built in code: the objects start-up
// looks up ("MessageData", "Root", "PlayerGroup"), character models with animators and hands,
// the labels, panels and cameras, a scripted movement stick, and a recording director link
// whose text tables are the game's default texts.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/player/straight_physics.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/value_codec.h"
#include "engine/ui/touch_stick.h"
#include "engine/ui/widgets.h"
#include "game/director/tables/message_data_defaults.h"
#include "game/frontend/information.h"
#include "game/shared/director_link.h"
#include "game/player/player_controls.h"
#include "game/player/player_move_controller.h"
#include "tests/engine/platform/temp_dir.h"

namespace st::game::test {

// Stands in for the director behind the controller. Results are written through shared pointers,
// so a test can hold on to a counter without depending on the lifetime of the link itself.
class RecordingDirector : public DirectorLink {
public:
    RecordingDirector() {
        namespace d = message_data_defaults;
        Put("languageList", d::languageList);
        Put("message_en", d::message_en);
        Put("message_jp", d::message_jp);
        Put("goList_en", d::goList_en);
        Put("goList_jp", d::goList_jp);
        Put("eventList_en", d::eventList_en);
        Put("eventList_jp", d::eventList_jp);
        Put("personActionList_en", d::personActionList_en);
        Put("personActionList_jp", d::personActionList_jp);
    }
    void ShowGameOver() override { ++*gameOvers; }
    void WriteDirectorLanguage(int language) override { *directorLanguage = language; }
    void DisplayComment(std::string comment) override { comments->push_back(std::move(comment)); }
    void CloseComment() override { comments->push_back("<closed>"); }
    std::vector<std::string> Table(std::string_view name) const override {
        auto it = tables.find(std::string(name));
        // An unknown table name throws instead of giving an empty list, so a misspelt name fails
        // where it is asked for and does not turn into blank labels.
        if (it == tables.end()) throw FieldError("no table " + std::string(name));
        return it->second;
    }

    // Shared with the test, which keeps them after the controller owns the link.
    std::shared_ptr<int> gameOvers = std::make_shared<int>(0);
    // Starts at -1 so that a test can tell "never written" from a written language 0.
    std::shared_ptr<int> directorLanguage = std::make_shared<int>(-1);
    // The director's comment box: each text shown, "<closed>" for each close.
    std::shared_ptr<std::vector<std::string>> comments = std::make_shared<std::vector<std::string>>();
    std::map<std::string, std::vector<std::string>> tables;

private:
    // A template because the default text tables need not share one type; any range of values
    // convertible to std::string will do.
    template <class A>
    void Put(const char* name, const A& texts) {
        tables[name] = std::vector<std::string>(texts.begin(), texts.end());
    }
};

inline const List<std::string>& PlayerAnimationStates() {
    // Clips that code under test may play must be named here. The spelling is taken as it stands,
    // with Gun_walk beside Gun_Run, because states are compared by name.
    static const List<std::string> states{
        "Idle", "Walk", "Run", "Sit", "Kick", "Damage", "Down", "Die", "Gun_Run", "Gun_walk", "Gun_Shot",
        "Rifle_Run", "Rifle_walk", "Rifle_Shoot", "RPG_Run", "RPG_walk", "RPG_Shoot", "Greet", "Greet_01",
        "Refuse_01", "ShakeHand", "HandsShake", "Kiss", "Hug"};
    return states;
}

struct PlayerSceneOptions {
    // The order decides each model's index in both models and characterList. With these defaults
    // number 12 is at index 5, 15 at 6 and 16 at 7, so index and number agree only up to 4.
    std::vector<int> characterNumbers{0, 1, 2, 3, 4, 12, 15, 16};
    int selectedCharacter = 1;  // what Information hands over
    InputType inputType = InputType::Normal;
    float frameSeconds = 1.0f / 60.0f;
    std::string dataDir;  // where the save store lives; empty: a directory of the scene's own
    bool touchStick = false;  // the UI's stick (keyboard on) instead of the scripted one
};

class PlayerScene {
public:
    // DataDir is called in the initializer list so that the environment variable is set before the
    // engine is built and before anything can open the save store.
    explicit PlayerScene(const PlayerSceneOptions& options = {})
        : dataDir_(DataDir(options, ownDataDir_)), engine(Config(options.frameSeconds)) {
        // Set before the first Tick, since start-up reads the chosen character from Information.
        Information::SetSelectedCharacterNo(options.selectedCharacter);
        Scene& s = engine.scene();
        s.CreateObject("MessageData");
        root = &s.CreateObject("Root");
        GameObject& canvasObject = s.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        GameObject& group = s.CreateObject("PlayerGroup");
        player = &s.CreateObject("Player", &group);
        player->SetTag("Player");
        body = &player->AddComponent<PhysicsBody>();
        modelRoot = &s.CreateObject("ModelRoot", player);
        // Every model gets its own animator and pair of hands, so switching characters has to
        // replace all three references in the controller. All models begin active, and start-up
        // has to hide those not chosen.
        for (int number : options.characterNumbers) {
            GameObject& model = s.CreateObject("Model" + std::to_string(number), modelRoot);
            model.AddComponent<Character>().iCharacterNo = number;
            auto animator = std::make_unique<Animator>();
            animator->states = PlayerAnimationStates();
            model.AddComponent(std::move(animator));
            s.CreateObject("LeftHand", &model).AddComponent<LeftHand>();
            s.CreateObject("RightHand", &model).AddComponent<RightHand>();
            models.push_back(&model);
        }
        GameObject& stickObject = s.CreateObject("Stick", &canvasObject);
        stick = &stickObject.AddComponent<ScriptedStick>();
        if (options.touchStick) {
            stickObject.AddComponent<UiRect>();
            stickObject.AddComponent<TouchStick>();
        }

        auto recorder = std::make_unique<RecordingDirector>();
        // These are copied while the recorder is still at hand, because UseDirectorLink takes it
        // over below. The raw director pointer stays usable only as long as the controller keeps
        // the link.
        gameOvers = recorder->gameOvers;
        directorLanguage = recorder->directorLanguage;
        director = recorder.get();

        // The component is added first and its fields are filled afterwards. That works because
        // start-up waits for the first Tick; an engine frame in between would start a controller
        // without its references.
        pmc = &player->AddComponent<PlayerMoveController>();
        PlayerMoveController& p = *pmc;
        p.UseDirectorLink(std::move(recorder));
        p.inputType = options.inputType;
        // Follows the order of models, so iSelectedCharacterId can be used as an index into either
        // list.
        for (GameObject* model : models) p.characterList.Add(model->GetComponent<Character>());
        p._characternode = modelRoot;
        p._characterBody = body;
        p._movementJoystick = &stick->gameObject();
        p._rotationTouchArea = &s.CreateObject("TurnArea", &canvasObject);
        p.leftController = &s.CreateObject("LeftPad", &canvasObject);
        p.rightController = &s.CreateObject("RightPad", &canvasObject);
        p.canvasMenu = &s.CreateObject("CanvasMenu");
        p.canvasCommandMenu = &s.CreateObject("CanvasCommandMenu");
        p.canvasPersonInfo = &s.CreateObject("CanvasPersonInfo");
        p.mainCamera = &s.CreateObject("MainCamera");
        p.mainCameraBike = &s.CreateObject("MainCameraBike");
        p.mainCameraCar = &s.CreateObject("MainCameraCar");
        p.mainCameraInner = &s.CreateObject("MainCameraInner");
        p.textHp = &Label(canvasObject, "TextHp");
        p.textMoney = &Label(canvasObject, "TextMoney");
        p.textName = &Label(canvasObject, "TextName");
        p.textFps = &Label(canvasObject, "TextFps");
        p.textChangeLanguage = &Label(canvasObject, "TextChangeLanguage");
        p.textRewardAd = &Label(canvasObject, "TextRewardAd");
        p.textSave = &Label(canvasObject, "TextSave");
        for (int i = 0; i < 3; ++i) p.textGoList.Add(&Label(canvasObject, "Go" + std::to_string(i)));
        for (int i = 0; i < 5; ++i) p.textEventList.Add(&Label(canvasObject, "Event" + std::to_string(i)));
        for (int i = 0; i < 7; ++i) p.textPersonActionList.Add(&Label(canvasObject, "Action" + std::to_string(i)));

        // The weapon holder under Root with a pistol, a rifle and a launcher.
        holder = &s.CreateObject("WeaponHolder", root);
        holder->AddComponent<RightWeapon>();
        // A kind's position is also its iWeaponNo and its index in weaponList. Keep the three in
        // step: a pickup's number chooses the model, and the model's type chooses the animations.
        const WeaponType kinds[] = {WeaponType::Pistol, WeaponType::Rifle, WeaponType::RPG};
        for (int i = 0; i < 3; ++i) {
            Weapon& model = s.CreateObject("Weapon" + std::to_string(i), holder).AddComponent<Weapon>();
            model.iWeaponNo = i;
            model.weaponType = kinds[i];
            p.weaponList.Add(&model);
        }
        // Hidden because the player starts unarmed. The models below keep their own active flags,
        // so showing the holder alone would show all three at once; taking a weapon must switch
        // off the other two.
        holder->SetActive(false);

        // The comment box, the message button and the person information labels.
        GameObject& comment = s.CreateObject("ImageComment", &canvasObject);
        p.imageComment = &comment.AddComponent<Image>();
        p.textComment = &Label(comment, "TextComment");
        GameObject& message = s.CreateObject("ButtonMessage", &canvasObject);
        p.buttonMessage = &message.AddComponent<Button>();
        p.textMessage = &Label(message, "TextMessage");
        GameObject& info = *p.canvasPersonInfo;
        p.textTargetPersonInfo = &Label(info, "Info");
        p.textTargetPersonName = &Label(info, "Name");
        p.textTargetPersonNo = &Label(info, "No");
        p.textTargetPersonHp = &Label(info, "Hp");
        p.textTargetPersonMoney = &Label(info, "Money");
        p.textTargetPersonToilet = &Label(info, "Toilet");
        p.textTargetPersonFriendship = &Label(info, "Friendship");
        p.textTargetPersonRelationship = &Label(info, "Relationship");
        vehicles = &s.CreateObject("Vehicles");
        // A child of the player, so a driven vehicle attached here moves and turns with the
        // player.
        p.character = &s.CreateObject("VehicleMount", player);
    }

    // Removes the variable so that it does not outlive the temporary directory it may name. The
    // next scene sets it again.
    ~PlayerScene() { ::unsetenv("SCHOOLTOWN_DATA_DIR"); }
    PlayerScene(const PlayerScene&) = delete;
    PlayerScene& operator=(const PlayerScene&) = delete;

    // A fixed frame length lets tests express time as a number of frames: at the default 1/60 s,
    // 126 frames are 2.1 s whatever the speed of the machine.
    static EngineConfig Config(float frameSeconds) {
        EngineConfig c;
        c.deterministic = true;
        c.fixed_frame_dt = frameSeconds;
        return c;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick();
    }

    // Only stores the position, which holds until the next call. The player reacts in the
    // following Tick.
    void Stick(float x, float y, bool pressed = true) {
        stick->value = Vec2(x, y);
        stick->pressed = pressed;
    }

    // Takes an index into models, not a character number: number 16 of the default list is index
    // 7.
    Animator& AnimatorOf(int model_index) const { return *models[std::size_t(model_index)]->GetComponent<Animator>(); }
    Animator& ShownAnimator() const { return *pmc->_animation; }
    GameObject& Model(int index) const { return *models[std::size_t(index)]; }

private:
    test::StraightPhysicsScope physics_;  // bound before the constructor body builds the scene
    // The save store opens in the data directory on first use: never the user's own.
    static std::string DataDir(const PlayerSceneOptions& options, const st::test::TempDir& own) {
        // An empty option falls back to the scene's own temporary directory. Passing a directory
        // lets a test keep the saved data beyond one scene and open it again from another.
        const std::string dir = options.dataDir.empty() ? own.path().string() : options.dataDir;
        ::setenv("SCHOOLTOWN_DATA_DIR", dir.c_str(), 1);
        return dir;
    }
    // Member order matters from here on. Members are built in the order declared, so the temporary
    // directory must come before dataDir_, whose initializer reads it, and both before the engine.
    // On destruction the engine goes first, while the directory and the physics binding still
    // exist.
    st::test::TempDir ownDataDir_;
    std::string dataDir_;

public:
    Engine engine;
    // The raw pointers from here on refer to objects owned by the engine's scene and are valid
    // only while those objects exist.
    GameObject* root = nullptr;
    GameObject* player = nullptr;
    GameObject* modelRoot = nullptr;
    GameObject* holder = nullptr;    // the weapon holder (RightWeapon)
    GameObject* vehicles = nullptr;  // "Vehicles"
    PhysicsBody* body = nullptr;
    std::vector<GameObject*> models;
    ScriptedStick* stick = nullptr;
    PlayerMoveController* pmc = nullptr;
    RecordingDirector* director = nullptr;  // owned by the controller
    std::shared_ptr<int> gameOvers;
    std::shared_ptr<int> directorLanguage;

private:
    Text& Label(GameObject& canvas, const std::string& name) {
        return engine.scene().CreateObject(name, &canvas).AddComponent<Text>();
    }
};

}  // namespace st::game::test
