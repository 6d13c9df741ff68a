/*
 * Runs the player's frame: counters and labels, death, stick movement, then the choice of state
 * and animation. Awake and Start wire up the pad listener, scene objects, character model, cameras
 * and language before Update relies on them. The order inside Update matters, because death and
 * riding a bus each end the frame early. playerState, _animation and the weapon fields are shared
 * with the model switching, and the animation played depends on the weapon held. The registration
 * at the end exposes fields and operations by name.
 */
#include "game/player/player_move_controller.h"

#include <limits>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "engine/ui/touch_pad.h"
#include "game/frontend/information.h"
#include "game/player/action_event_object.h"
#include "game/player/player_animations.h"
#include "game/player/player_labels.h"
#include "game/player/player_physics.h"
#include "game/player/player_state_choice.h"
#include "game/shared/language.h"
#include "game/shared/log_text.h"

namespace st::game {
namespace {

// Reports a failed lookup under the object's name at the point of the search, instead of leaving a
// null to surface later.
GameObject& Required(GameObject* object, const char* name) {
    if (!object) ThrowMissing(name, "GameObject");
    return *object;
}

// Normalised linear interpolation of rotations, the shorter way round.
Quat LerpRotation(const Quat& from, Quat to, float t) {
    // q and -q are the same rotation. A negative dot product means the two lie on opposite sides,
    // so flipping one gives the short arc. Blending the components shortens the quaternion, hence
    // the normalisation.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(Quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                               from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

// WeaponInHand also checks currentWeapon, which makes the dereference valid; a player without a
// weapon counts as None.
WeaponType HeldKind(const PlayerMoveController& p) {
    return p.WeaponInHand() ? p.currentWeapon->weaponType : WeaponType::None;
}

}  // namespace

// The listener id is kept because OnDestroy needs it to unregister. Without a pad or a TouchPad on
// it, no listener is added and the rest still works.
void PlayerMoveController::Awake() {
    _node = &gameObject();
    GameObject* pad = rightController.Get();
    if (TouchPad* touch = pad ? pad->GetComponent<TouchPad>() : nullptr)
        rightPadListener_ = touch->AddListener(*this, [this](Vec2 value) { RightController_TouchEvent(value); });
}

// The registered callback captures this, so it must not outlive the player. The pad is looked up
// again because it may be gone by now; clearing the id keeps a second call from removing the
// listener twice.
void PlayerMoveController::OnDestroy() {
    GameObject* pad = rightController.Get();
    if (TouchPad* touch = pad ? pad->GetComponent<TouchPad>() : nullptr; touch && rightPadListener_)
        touch->RemoveListener(rightPadListener_);
    rightPadListener_ = 0;
}

void PlayerMoveController::Start() {
    messageData = &Required(FindObject("MessageData"), "MessageData");
    frameCount = 0;
    prevTime = 0;
    playerState = PlayerState::Idle;
    _animation = gameObject().GetComponentInChildren<Animator>();
    root = FindObject("Root");
    vehicles = FindObject("Vehicles");
    gameManager = root->GetComponentInChildren<DirectorLink>();
    playerGroup = FindObject("PlayerGroup");

    // The number held in Information replaces whatever value the field had before.
    iSelectedCharacterNo = Information::iSelectedCharacterNo;
    SwitchCharacterByNo(iSelectedCharacterNo);

    // The holder is hidden while no weapon is held, so hidden objects count.
    rightWeapon = root->GetComponentInChildren<RightWeapon>(true);
    // SwitchCharacterByNo sets the hands only when a model has the wanted number. Here they are
    // read from the model at iSelectedCharacterId in either case, so that index must be valid for
    // characterList.
    GameObject& model = characterList[iSelectedCharacterId]->gameObject();
    leftHand = model.GetComponentInChildren<LeftHand>();
    rightHand = model.GetComponentInChildren<RightHand>();

    // Puts menus and cameras into a known starting set: menus and person panel closed, only the
    // main camera of the four switched on.
    canvasMenu->SetActive(false);
    canvasCommandMenu->SetActive(false);
    canvasPersonInfo->SetActive(false);
    mainCamera->SetActive(true);
    mainCameraBike->SetActive(false);
    mainCameraCar->SetActive(false);
    mainCameraInner->SetActive(false);

    LoadLanguage();
}

DirectorLink& PlayerMoveController::director() const {
    if (director_) return *director_;
    return *gameManager;
}

Vec3 PlayerMoveController::Position() const { return transform().position(); }

// Labels, frame rate and the attack timer come before the early returns, so they keep running
// while the player is dead or rides a bus.
void PlayerMoveController::Update() {
    if (frameCount < std::numeric_limits<int>::max()) ++frameCount;  // a scene may start it anywhere
    // Seconds added up frame by frame; ApplyStateChoice hands the sum to ChooseState together with
    // attackTimePersistence.
    lastAttackTime += Time::deltaTime();
    RefreshLabels();
    ReadFrameRate();

    if (playerState == PlayerState::Die) return;
    // Setting Die before the call makes the check above return from the next frame on, so the
    // game-over panel is requested once and not every frame.
    if (iHp <= 0) {
        playerState = PlayerState::Die;
        director().ShowGameOver();
        return;
    }
    if (RidesBus()) return;  // a passenger neither moves nor changes state

    // The stick is read for every input type, because the state choice needs its values. Only
    // NewJoystick also moves the body with it.
    const StickReading stick = ReadMovementStick(*_movementJoystick);
    controllerMoveX = stick.value.x;
    controllerMoveY = stick.value.y;
    if (inputType == InputType::NewJoystick) MoveByStick(stick);
    ApplyStateChoice();
    // continuousRightController picks one of two routes to UpdateAim: polled here each frame, or
    // through RightController_TouchEvent when the pad reports. The polled route also needs input
    // type Normal.
    if (inputType == InputType::Normal && continuousRightController) UpdateAim(ReadTouchPad(*rightController));
}

// Running every frame, this picks up changes of hit points, money, names or language without any
// notification. For an unknown language there are no texts and the labels stay as they are.
void PlayerMoveController::RefreshLabels() {
    const auto texts = PlayerLabels(iLanguage, iHp, iMoney, strNameEN, strNameJP);
    if (!texts) return;
    textHp->text = texts->hp;
    textMoney->text = texts->money;
    textName->text = texts->name;
}

// Count and start time are reset only after a reading, so frames add up until half a second has
// passed. Resetting one without the other would skew the next rate.
void PlayerMoveController::ReadFrameRate() {
    const std::optional<int> reading = FrameRateReading(frameCount, Time::realtimeSinceStartup(), prevTime);
    if (!reading) return;
    fps = float(*reading);
    textFps->text = FrameRateLabel(*reading);
    frameCount = 0;
    prevTime = float(Time::realtimeSinceStartup());
}

// Both the riding flag and a vehicle are required. Riders of other kinds of vehicle still go
// through the rest of Update.
bool PlayerMoveController::RidesBus() const {
    // A rider whose vehicle reference is gone rides nothing that could be a bus.
    const VehicleLink* vehicle = RiddenVehicle();
    return isVehicleRide && vehicle && vehicle->Kind() == VehicleType::Bus;
}

// Sets a velocity rather than a position. The stick's x and y become sideways and forward speed in
// the space of _node, while the model below it turns to face the stick. The body's current
// vertical speed is carried over in both branches, so falling is not interrupted by walking or by
// letting go.
void PlayerMoveController::MoveByStick(const StickReading& stick) {
    const float dt = Time::deltaTime();
    PlayerPhysics& physics = CurrentPlayerPhysics();
    PhysicsBody& body = *_characterBody;
    const Vec3 velocity = physics.BodyVelocity(body);
    if (stick.pressed) {
        if (isVehicleRide) {
            // Quat(1, 0, 0, 0) has w first and is the identity: the ridden vehicle is set straight
            // relative to its parent.
            if (VehicleLink* vehicle = RiddenVehicle()) vehicle->Object().transform().SetLocalRotation(Quat(1, 0, 0, 0));
        }
        Transform& model = _characternode->transform();
        const Quat toward = LookRotation(Vec3(stick.value.x, 0, stick.value.y), kUp);
        // Covers a share of dt * 20 of the remaining turn: 0.32 at dt 0.016. From dt 0.05 upwards
        // the cap of 1 makes the model face the stick at once instead of turning past it.
        model.SetLocalRotation(LerpRotation(model.localRotation(), toward, std::min(dt * 20.0f, 1.0f)));
        const Vec3 local(stick.value.x * speedMovements, velocity.y, stick.value.y * speedMovements);
        // The vertical speed passes through the node's rotation too. It stays vertical as long as
        // the node is turned only about the upright axis, which is why pitch and roll are written
        // as 0 below.
        physics.SetBodyVelocity(body, _node->transform().TransformDirection(local));
    } else {
        // Letting go stops sideways and forward motion at once, with no gliding.
        physics.SetBodyVelocity(body, Vec3(0, velocity.y, 0));
    }
    Transform& node = _node->transform();
    // The drag turns the node whether or not the stick is pressed. A drag of 10 at dt 0.02 adds 10
    // * 0.02 * 8 = 1.6 degrees.
    const float yaw = node.localEulerAngles().y + ReadTurnDrag(*_rotationTouchArea).x * dt * 8.0f;
    node.SetLocalEulerAngles(Vec3(0, yaw, 0));
}

// Collects the frame's values for ChooseState, which decides without access to the player; this
// method then carries out the result. It must follow the stick reading in Update, or it would
// judge the previous frame's values.
void PlayerMoveController::ApplyStateChoice() {
    StateInputs in;
    in.state = playerState;
    in.x = controllerMoveX;
    in.y = controllerMoveY;
    in.riding = isVehicleRide;
    in.lastAttackTime = lastAttackTime;
    in.attackTimePersistence = attackTimePersistence;
    const StateChoice choice = ChooseState(in);
    // A choice without a tag is not logged.
    if (choice.logTag) Log::Info(std::string(choice.logTag) + " カーソル移動量 :" + LogNumber(choice.m));
    switch (choice.action) {
        // Keep leaves both state and animation untouched, so a running clip is not started again.
        case StateAction::Keep: return;
        case StateAction::Sit: SetStateAndPlay(PlayerState::Sit, "Sit"); return;
        case StateAction::Idle: SetStateAndPlay(PlayerState::Idle, "Idle"); return;
        // Run and Walk have their own methods because their animation depends on the weapon held.
        case StateAction::Run: DoRun(); return;
        case StateAction::Walk: DoWalk(); return;
    }
}

// Changes state and animation together so they cannot drift apart. _animation belongs to the model
// shown last, as SwitchCharacterByNo replaces it on every successful switch.
void PlayerMoveController::SetStateAndPlay(PlayerState state, const char* animation) {
    playerState = state;
    _animation->Play(animation);
}

// The flag alone is not enough: with no currentWeapon the player counts as unarmed.
bool PlayerMoveController::WeaponInHand() const { return doesWeaponHave && currentWeapon; }

// A null animation means there is none for this weapon; the state is then left alone too, rather
// than becoming Run with the wrong clip playing.
void PlayerMoveController::DoRun() {
    if (const char* animation = MoveAnimation(MoveKind::Run, WeaponInHand(), HeldKind(*this)))
        SetStateAndPlay(PlayerState::Run, animation);
}

// Follows the same rule as DoRun: without an animation the state does not change.
void PlayerMoveController::DoWalk() {
    if (const char* animation = MoveAnimation(MoveKind::Walk, WeaponInHand(), HeldKind(*this)))
        SetStateAndPlay(PlayerState::Walk, animation);
}

void PlayerMoveController::DoShoot() {
    // A dead player stays down: Shoot would let the next frame see zero hit points again and
    // ask for the game-over panel a second time.
    if (playerState == PlayerState::Die) return;
    // Without a matching animation the call has no effect, and the previous state goes on.
    if (const char* animation = MoveAnimation(MoveKind::Shoot, WeaponInHand(), HeldKind(*this)))
        SetStateAndPlay(PlayerState::Shoot, animation);
}

// Called by the listener added in Awake. With continuous reading switched on it does nothing, as
// Update polls the pad instead.
void PlayerMoveController::RightController_TouchEvent(Vec2 value) {
    if (!continuousRightController) UpdateAim(value);
}

void PlayerMoveController::UpdateAim(Vec2) {
    // The hook checks for a head to aim and defines no aim.
    if (!headTrans) return;
}

// The strings are the names under which members are reached as data, separate from the C++
// identifiers; changing a string breaks whatever refers to the old name.
ST_REGISTER(PlayerMoveController) {
    c.Field("iHp", &PlayerMoveController::iHp);
    c.Field("MAX_HP", &PlayerMoveController::MAX_HP);
    c.Field("iMoney", &PlayerMoveController::iMoney);
    c.Field("iLevel", &PlayerMoveController::iLevel);
    c.Field("iExp", &PlayerMoveController::iExp);
    c.Field("iFelldownEnemyCount", &PlayerMoveController::iFelldownEnemyCount);
    c.Field("iAttackPower", &PlayerMoveController::iAttackPower);
    c.Field("iDefensePower", &PlayerMoveController::iDefensePower);
    c.Field("iToilet", &PlayerMoveController::iToilet);
    c.Field("strNameEN", &PlayerMoveController::strNameEN);
    c.Field("strNameJP", &PlayerMoveController::strNameJP);
    c.Field("iLanguage", &PlayerMoveController::iLanguage);

    c.Field("inputType", &PlayerMoveController::inputType);
    c.Field("speedMovements", &PlayerMoveController::speedMovements);
    c.Field("iSpeedWalk", &PlayerMoveController::iSpeedWalk);
    c.Field("iSpeedBike", &PlayerMoveController::iSpeedBike);
    c.Field("iSpeedCar", &PlayerMoveController::iSpeedCar);
    c.Field("controllerMoveX", &PlayerMoveController::controllerMoveX);
    c.Field("controllerMoveY", &PlayerMoveController::controllerMoveY);
    // Start sets this to Idle, so a value given beforehand does not last. The same goes for
    // frameCount and prevTime, which it sets to 0.
    c.Field("playerState", &PlayerMoveController::playerState);
    c.Field("lastAttackTime", &PlayerMoveController::lastAttackTime);
    c.Field("attackTimePersistence", &PlayerMoveController::attackTimePersistence);
    c.Field("attackTimeFrequency", &PlayerMoveController::attackTimeFrequency);
    c.Field("frameCount", &PlayerMoveController::frameCount);
    c.Field("prevTime", &PlayerMoveController::prevTime);
    c.Field("fps", &PlayerMoveController::fps);
    c.Field("continuousRightController", &PlayerMoveController::continuousRightController);

    // iSelectedCharacterId is an index into this list, while iSelectedCharacterNo is compared with
    // each model's iCharacterNo; the two need not be equal.
    c.Field("characterList", &PlayerMoveController::characterList);
    c.Field("iSelectedCharacterNo", &PlayerMoveController::iSelectedCharacterNo);
    c.Field("iSelectedCharacterId", &PlayerMoveController::iSelectedCharacterId);
    // SwitchCharacterCloth maps each kind of clothes to one of these four model numbers.
    c.Field("iNormalCharacterNo", &PlayerMoveController::iNormalCharacterNo);
    c.Field("iCharacterNakedNo", &PlayerMoveController::iCharacterNakedNo);
    c.Field("iCharacterBathTowelNo", &PlayerMoveController::iCharacterBathTowelNo);
    c.Field("iCharacterSwimwearNo", &PlayerMoveController::iCharacterSwimwearNo);
    c.Field("_animation", &PlayerMoveController::_animation);
    c.Field("_node", &PlayerMoveController::_node);
    c.Field("_characternode", &PlayerMoveController::_characternode);
    c.Field("_characterBody", &PlayerMoveController::_characterBody);
    c.Field("_movementJoystick", &PlayerMoveController::_movementJoystick);
    c.Field("_rotationTouchArea", &PlayerMoveController::_rotationTouchArea);
    c.Field("leftController", &PlayerMoveController::leftController);
    c.Field("rightController", &PlayerMoveController::rightController);
    c.Field("weaponList", &PlayerMoveController::weaponList);
    c.Field("rightWeapon", &PlayerMoveController::rightWeapon);
    c.Field("rightHand", &PlayerMoveController::rightHand);
    c.Field("leftHand", &PlayerMoveController::leftHand);
    // Counts as armed only together with currentWeapon, see WeaponInHand.
    c.Field("doesWeaponHave", &PlayerMoveController::doesWeaponHave);
    c.Field("currentWeapon", &PlayerMoveController::currentWeapon);
    c.Field("targetWeapon", &PlayerMoveController::targetWeapon);
    c.Field("iWeaponNo", &PlayerMoveController::iWeaponNo);
    c.Field("iSelectedWeapon", &PlayerMoveController::iSelectedWeapon);

    // Kept up to date by the trigger callbacks: on leaving a person, the target falls back to the
    // newest one still near.
    c.Field("targetPerson", &PlayerMoveController::targetPerson);
    c.Field("targetVehicle", &PlayerMoveController::targetVehicle);
    c.Field("currentActionObject", &PlayerMoveController::currentActionObject);
    c.Field("isVehicleRide", &PlayerMoveController::isVehicleRide);
    // Start looks up this and the next four by search and overwrites them.
    c.Field("root", &PlayerMoveController::root);
    c.Field("vehicles", &PlayerMoveController::vehicles);
    c.Field("playerGroup", &PlayerMoveController::playerGroup);
    c.Field("gameManager", &PlayerMoveController::gameManager);
    c.Field("messageData", &PlayerMoveController::messageData);
    c.Field("character", &PlayerMoveController::character);
    c.Field("mainCamera", &PlayerMoveController::mainCamera);
    c.Field("mainCameraBike", &PlayerMoveController::mainCameraBike);
    c.Field("mainCameraCar", &PlayerMoveController::mainCameraCar);
    c.Field("mainCameraInner", &PlayerMoveController::mainCameraInner);
    c.Field("canvasMenu", &PlayerMoveController::canvasMenu);
    c.Field("canvasCommandMenu", &PlayerMoveController::canvasCommandMenu);
    c.Field("canvasPersonInfo", &PlayerMoveController::canvasPersonInfo);
    c.Field("textHp", &PlayerMoveController::textHp);
    c.Field("textMoney", &PlayerMoveController::textMoney);
    c.Field("textName", &PlayerMoveController::textName);
    c.Field("textFps", &PlayerMoveController::textFps);
    c.Field("buttonMessage", &PlayerMoveController::buttonMessage);
    c.Field("textMessage", &PlayerMoveController::textMessage);
    c.Field("imageComment", &PlayerMoveController::imageComment);
    c.Field("textComment", &PlayerMoveController::textComment);
    c.Field("textTargetPersonInfo", &PlayerMoveController::textTargetPersonInfo);
    c.Field("textTargetPersonNo", &PlayerMoveController::textTargetPersonNo);
    c.Field("textTargetPersonName", &PlayerMoveController::textTargetPersonName);
    c.Field("textTargetPersonHp", &PlayerMoveController::textTargetPersonHp);
    c.Field("textTargetPersonMoney", &PlayerMoveController::textTargetPersonMoney);
    c.Field("textTargetPersonToilet", &PlayerMoveController::textTargetPersonToilet);
    c.Field("textTargetPersonFriendship", &PlayerMoveController::textTargetPersonFriendship);
    c.Field("textTargetPersonRelationship", &PlayerMoveController::textTargetPersonRelationship);
    // Each label takes the table entry at its own index, so a table must have at least as many
    // entries as its list has labels.
    c.Field("textGoList", &PlayerMoveController::textGoList);
    c.Field("textEventList", &PlayerMoveController::textEventList);
    c.Field("textPersonActionList", &PlayerMoveController::textPersonActionList);
    c.Field("textChangeLanguage", &PlayerMoveController::textChangeLanguage);
    c.Field("textRewardAd", &PlayerMoveController::textRewardAd);
    c.Field("textSave", &PlayerMoveController::textSave);
    c.Field("places", &PlayerMoveController::places);
    c.Field("headTrans", &PlayerMoveController::headTrans);

    // Operations callable by name, in addition to direct calls such as those from
    // ApplyStateChoice.
    c.Op("DoRun", &PlayerMoveController::DoRun);
    c.Op("DoWalk", &PlayerMoveController::DoWalk);
    c.Op("DoShoot", &PlayerMoveController::DoShoot);
    c.Op("SwitchCharacterByNo", &PlayerMoveController::SwitchCharacterByNo);
    c.Op("SwitchCharacterCloth", &PlayerMoveController::SwitchCharacterCloth);
    c.Op("LoadLanguage", &PlayerMoveController::LoadLanguage);
    c.Op("SetLanguage", &PlayerMoveController::SetLanguage);
    // Cycles to the next language, wrapping to 0 after the last, and updates the labels. It does
    // not store the choice; that takes SaveLanguage, whose value LoadLanguage reads back.
    c.Op("ChangeLanguage", &PlayerMoveController::ChangeLanguage);
    c.Op("SaveLanguage", &PlayerMoveController::SaveLanguage);
    c.Op("ContinuousRightController", &PlayerMoveController::ContinuousRightController);

    c.Op("PushButtonA", &PlayerMoveController::PushButtonA);
    c.Op("PushButtonB", &PlayerMoveController::PushButtonB);
    c.Op("SwitchWeapon", &PlayerMoveController::SwitchWeapon);
    c.Op("PushButtonX", &PlayerMoveController::PushButtonX);
    c.Op("PushButtonY", &PlayerMoveController::PushButtonY);
    c.Op("Sit", &PlayerMoveController::Sit);
    c.Op("Damage", &PlayerMoveController::Damage);
    c.Op("Die", &PlayerMoveController::Die);
    c.Op("Relieve", &PlayerMoveController::Relieve);
    c.Op("GetMoney", &PlayerMoveController::GetMoney);
    c.Op("GoPlace", &PlayerMoveController::GoPlace);
    // Shows text and background until CloseComment hides both; ShowMessage and CloseMessage pair
    // up the same way.
    c.Op("ShowComment", &PlayerMoveController::ShowComment);
    c.Op("CloseComment", &PlayerMoveController::CloseComment);
    c.Op("ShowMessage", &PlayerMoveController::ShowMessage);
    c.Op("CloseMessage", &PlayerMoveController::CloseMessage);
    c.Op("DisplaySerif", &PlayerMoveController::DisplaySerif);
    c.Op("ShowPersonInfo", &PlayerMoveController::ShowPersonInfo);
    c.Op("ClosePersonInfo", &PlayerMoveController::ClosePersonInfo);
    // Does nothing when no shown person is near. Otherwise the person acts first, and its result
    // helps choose the player's poses.
    c.Op("ActionPerson", &PlayerMoveController::ActionPerson);
}

}  // namespace st::game
