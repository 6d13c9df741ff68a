#pragma once
// PlayerMoveController: the behaviour on the player object (tagged "Player") below
// "PlayerGroup". It holds the player's figures, the action state, the shown character model
// and its equipment, the touch controls and every scene reference the player's logic uses.
// Persons see it through PlayerLink; it reaches the director through DirectorLink, persons through
// PersonLink and vehicles through VehicleLink. The director reads and writes its figures.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_body.h"
#include "engine/ui/widgets.h"
#include "game/player/character.h"
#include "game/player/player_controls.h"
#include "game/player/weapon.h"
#include "game/shared/director_link.h"
#include "game/shared/person_link.h"
#include "game/shared/player_enums.h"
#include "game/shared/player_link.h"
#include "game/shared/vehicle_link.h"

namespace st::game {

class ActionEventObject;

class PlayerMoveController : public Behaviour, public PlayerLink {
    ST_COMPONENT(PlayerMoveController)
public:
    using PlayerState = game::PlayerState;
    using WeaponType = game::WeaponType;
    using PlayerClothes = game::PlayerClothes;
    using InputType = game::InputType;

    // Clothes kinds of SwitchCharacterCloth (ordered unlike PlayerClothes).
    static constexpr int CLOTH_NORMAL = game::CLOTH_NORMAL;
    static constexpr int CLOTH_BATHING = game::CLOTH_BATHING;
    static constexpr int CLOTH_BATHTOWEL = game::CLOTH_BATHTOWEL;
    static constexpr int CLOTH_POOL = game::CLOTH_POOL;

    // Figures of the player.
    int iHp = 100;
    int MAX_HP = 100;
    int iMoney = 5000;
    int iLevel = 1;
    int iExp = 0;
    int iFelldownEnemyCount = 0;
    int iAttackPower = 25;
    int iDefensePower = 0;
    int iToilet = 20000;
    std::string strNameEN = "Riraro Kurobane";
    std::string strNameJP = "黒羽 diz";
    int iLanguage = 0;  // 0 English, 1 Japanese

    // Movement and action state.
    InputType inputType = InputType::Normal;
    float speedMovements = 5.0f;
    float iSpeedWalk = 5.0f;
    float iSpeedBike = 10.0f;
    float iSpeedCar = 20.0f;
    float controllerMoveX = 0;
    float controllerMoveY = 0;
    PlayerState playerState = PlayerState::Idle;
    float lastAttackTime = 999;
    float attackTimePersistence = 1.0f;
    float attackTimeFrequency = 2.0f;
    int frameCount = 0;
    float prevTime = 0;
    float fps = 0;
    bool continuousRightController = true;

    // Character model and equipment.
    List<Ref<Character>> characterList;
    int iSelectedCharacterNo = 0;
    int iSelectedCharacterId = 0;
    int iNormalCharacterNo = 0;
    int iCharacterNakedNo = 15;
    int iCharacterBathTowelNo = 12;
    int iCharacterSwimwearNo = 16;
    Ref<Animator> _animation;
    Ref<GameObject> _node;           // the player object itself
    Ref<GameObject> _characternode;  // the character model, turned toward the stick direction
    Ref<PhysicsBody> _characterBody;
    // The touch controls' objects: movement stick, turn drag area, left and right touch pads.
    Ref<GameObject> _movementJoystick;
    Ref<GameObject> _rotationTouchArea;
    Ref<GameObject> leftController;
    Ref<GameObject> rightController;
    List<Ref<Weapon>> weaponList;
    Ref<RightWeapon> rightWeapon;
    Ref<RightHand> rightHand;
    Ref<LeftHand> leftHand;
    bool doesWeaponHave = false;
    Ref<Weapon> currentWeapon;
    Ref<Weapon> targetWeapon;
    int iWeaponNo = 0;
    int iSelectedWeapon = 0;

    // Targets and scene references.
    Ref<PersonLink> targetPerson;
    Ref<VehicleLink> targetVehicle;
    Ref<ActionEventObject> currentActionObject;
    bool isVehicleRide = false;
    Ref<GameObject> root;
    Ref<GameObject> vehicles;
    Ref<GameObject> playerGroup;
    Ref<DirectorLink> gameManager;  // the director below "Root"
    Ref<GameObject> messageData;    // the text tables' object; the director reads them for us
    Ref<GameObject> character;  // where a ridden bike or car is hung
    Ref<GameObject> mainCamera;
    Ref<GameObject> mainCameraBike;
    Ref<GameObject> mainCameraCar;
    Ref<GameObject> mainCameraInner;
    Ref<GameObject> canvasMenu;
    Ref<GameObject> canvasCommandMenu;
    Ref<GameObject> canvasPersonInfo;
    Ref<Text> textHp;
    Ref<Text> textMoney;
    Ref<Text> textName;
    Ref<Text> textFps;
    Ref<Button> buttonMessage;
    Ref<Text> textMessage;
    Ref<Image> imageComment;
    Ref<Text> textComment;
    Ref<Text> textTargetPersonInfo;
    Ref<Text> textTargetPersonNo;
    Ref<Text> textTargetPersonName;
    Ref<Text> textTargetPersonHp;
    Ref<Text> textTargetPersonMoney;
    Ref<Text> textTargetPersonToilet;
    Ref<Text> textTargetPersonFriendship;
    Ref<Text> textTargetPersonRelationship;
    List<Ref<Text>> textGoList;
    List<Ref<Text>> textEventList;
    List<Ref<Text>> textPersonActionList;
    Ref<Text> textChangeLanguage;
    Ref<Text> textRewardAd;
    Ref<Text> textSave;
    List<Vec3> places{Vec3{0, 0, 0}, Vec3{0, 0, 0}};  // the player's own jump points
    Ref<GameObject> headTrans;  // the head node; the aim hook only checks it

    // Engine entry points: creation, start-up, frame update.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Movement animations by the weapon in the hand; each sets its state.
    void DoRun();
    void DoWalk();
    void DoShoot();

    // Characters and clothes.
    void SwitchCharacterByNo(int iSwitchCharacterNo);
    void SwitchCharacterCloth(int iSelectedCloth);

    // Menu language: loaded from the save store at start, cycled by the menu, saved on demand.
    void LoadLanguage();
    void SetLanguage();
    void ChangeLanguage();
    void SaveLanguage();

    // Aim hook of the right touch pad. UpdateAim defines no aim.
    void ContinuousRightController(bool value) { continuousRightController = value; }
    void RightController_TouchEvent(Vec2 value);
    void UpdateAim(Vec2 value);

    // Whether a weapon is in the hand (held and present).
    bool WeaponInHand() const;

    // Buttons: A kicks, B takes or puts away a weapon, X gets on or off a vehicle, uses the
    // action point and opens the person's information, Y is a placeholder.
    void PushButtonA();
    void PushButtonB();
    void SwitchWeapon(int iSwitchWeapon);
    void PushButtonX();
    void PushButtonY();

    // Seats used by the action points. Sit_Chair takes three arguments, so no button binds it.
    void Sit();
    void Sit_Chair(int iShopId, Vec3 targetPosition, Vec3 targetRotation);

    // Hit points and money, called by the persons' sensors (Damage, below) and the director.
    void Die();
    void Relieve();
    void GetMoney(int getMoney);
    void GoPlace(int iPlaceNo);

    // What the player is next to: its own trigger notices persons' sensors, weapon pickups and
    // action points by their tags.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The comment box (arriving at an action point) and the message button.
    void ShowComment(std::string comment);
    void CloseComment();
    void ShowMessage(std::string message);
    void CloseMessage();
    void DisplaySerif(std::string) {}  // the player has no speech bubble

    // The person information panel and the actions on the target person.
    void ShowPersonInfo();
    void ClosePersonInfo();
    void ActionPerson(int iActionNo);

    // Action points entered and left; both the player's trigger and the point's own trigger
    // report here. While several points are entered the latest one is current; leaving one
    // falls back to the latest of those still entered. Returns the point now current.
    ActionEventObject* ActionPointEntered(ActionEventObject& point);
    ActionEventObject* ActionPointLeft(ActionEventObject& point);
    // The vehicle being ridden: kept apart from targetVehicle, which the sensor clears on lost
    // contact, so that a rider can always get off. Else targetVehicle.
    VehicleLink* RiddenVehicle() const;

    // What persons see of the player.
    PlayerState State() const override { return playerState; }
    Vec3 Position() const override;
    int Language() const override { return iLanguage; }
    void Damage(int iDamage) override;
    GameObject& Object() const override { return gameObject(); }

    // A stand-in for the director that start-up finds below "Root" (tests).
    void UseDirectorLink(std::unique_ptr<DirectorLink> link) { director_ = std::move(link); }
    // A text table by its field name, from the stand-in director if one was given, else from
    // the TextTables on messageData.
    std::vector<std::string> TextTable(std::string_view name) const;
    // The stand-in if one was given, else gameManager (a missing one ends the call).
    DirectorLink& director() const;

private:
    void RefreshLabels();
    void ReadFrameRate();
    void MoveByStick(const StickReading& stick);
    void ApplyStateChoice();
    void SetStateAndPlay(PlayerState state, const char* animation);
    bool RidesBus() const;
    void GetOffVehicle();
    void GetOnVehicle(VehicleLink& vehicle);
    void UseActionPoint();
    void PutAwayWeapon();
    void TakeWeapon(const Weapon& pickup);
    // The target person if it is still there to act on (set, not destroyed and shown); else
    // the latest person still near, or none.
    PersonLink* PresentTarget();
    // The information panel's labels for the person's figures in the current language; false
    // (labels left alone) in an unknown language.
    bool LabelPersonInfo(const PersonInfo& person);

    std::unique_ptr<DirectorLink> director_;  // a stand-in, or none
    // The figures the information panel was last filled with, so that a change of language
    // relabels it at once rather than leaving the bare captions.
    std::optional<PersonInfo> shownPersonInfo_;
    Ref<VehicleLink> riddenVehicle_;
    // Volumes the player is inside, oldest first, so that leaving one of two overlapping
    // volumes falls back to the other instead of losing the target.
    std::vector<Ref<PersonLink>> personsNear_;
    std::vector<Ref<Weapon>> weaponsNear_;
    std::vector<Ref<ActionEventObject>> actionPointsNear_;
    int rightPadListener_ = 0;  // the subscription to the right pad's event, 0 for none
};

}  // namespace st::game
