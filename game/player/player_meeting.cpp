// What the player is next to and what it does there: the trigger's bookkeeping of persons,
// weapon pickups and action points by tag, the comment box and the message button, the
// person information panel and the actions on the target person.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/core/interface.h"
#include "game/frontend/captions.h"
#include "game/player/action_event_object.h"
#include "game/player/person_info_labels.h"
#include "game/player/player_move_controller.h"
#include "game/shared/person_link.h"

namespace st::game {
namespace {

GameObject* ObjectOf(const Component& c) { return &c.gameObject(); }
GameObject* ObjectOf(const Interface& link) { return InterfaceObject(link); }

// Set, not destroyed, and shown.
template <class T>
bool Present(const Ref<T>& ref) {
    const T* t = ref.Get();
    const GameObject* object = t ? ObjectOf(*t) : nullptr;
    return object && object->activeInHierarchy();
}

// Moves `item` to the newest end of the list of volumes the player is inside.
template <class T>
void Remember(std::vector<Ref<T>>& near, T* item) {
    if (!item) return;
    std::erase_if(near, [&](const Ref<T>& r) { return r.Get() == item || !r; });
    near.emplace_back(item);
}

// The newest volume still entered and shown, after dropping `left` and anything gone.
template <class T>
T* Forget(std::vector<Ref<T>>& near, const T* left) {
    std::erase_if(near, [&](const Ref<T>& r) { return r.Get() == left || !r; });
    for (auto it = near.rbegin(); it != near.rend(); ++it)
        if (Present(*it)) return it->Get();
    return nullptr;
}

// After leaving `left`: the target falls back to the newest volume still entered when it was
// the one left (or already gone), and stays otherwise.
template <class T>
void FallBack(Ref<T>& target, std::vector<Ref<T>>& near, const T* left) {
    T* remaining = Forget(near, left);
    if (target.Get() == left || !target) target = remaining;
}

}  // namespace

void PlayerMoveController::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    if (object.CompareTag("PersonSensor")) {
        PersonLink* person = object.GetComponentInParent<PersonLink>();
        Remember(personsNear_, person);
        targetPerson = person;
    } else if (object.CompareTag("WeaponSensor")) {
        Weapon* weapon = object.GetComponentInParent<Weapon>();
        Remember(weaponsNear_, weapon);
        targetWeapon = weapon;
    } else if (object.CompareTag("ActionObject")) {
        ActionEventObject* point = object.GetComponentInChildren<ActionEventObject>();
        if (!point) {
            currentActionObject = nullptr;
            return;
        }
        ActionPointEntered(*point);
        ShowComment(point->message);
    }
}

void PlayerMoveController::OnTriggerStay(Collider& other) {
    const GameObject& object = other.gameObject();
    if (object.CompareTag("PersonSensor")) {
        PersonLink* person = object.GetComponentInParent<PersonLink>();
        Remember(personsNear_, person);
        targetPerson = person;
    } else if (object.CompareTag("WeaponSensor")) {
        Weapon* weapon = object.GetComponentInParent<Weapon>();
        Remember(weaponsNear_, weapon);
        targetWeapon = weapon;
    }
}

void PlayerMoveController::OnTriggerExit(Collider& other) {
    const GameObject& object = other.gameObject();
    if (object.CompareTag("PersonSensor")) {
        FallBack(targetPerson, personsNear_, object.GetComponentInParent<PersonLink>());
    } else if (object.CompareTag("WeaponSensor")) {
        FallBack(targetWeapon, weaponsNear_, object.GetComponentInParent<Weapon>());
    } else if (object.CompareTag("ActionObject")) {
        ActionEventObject* point = object.GetComponentInChildren<ActionEventObject>(true);
        ActionEventObject* now = point ? ActionPointLeft(*point) : Forget<ActionEventObject>(actionPointsNear_, nullptr);
        currentActionObject = now;
        if (now) ShowComment(now->message);
        else CloseComment();
    }
}

ActionEventObject* PlayerMoveController::ActionPointEntered(ActionEventObject& point) {
    Remember(actionPointsNear_, &point);
    currentActionObject = &point;
    return &point;
}

ActionEventObject* PlayerMoveController::ActionPointLeft(ActionEventObject& point) {
    FallBack(currentActionObject, actionPointsNear_, &point);
    return currentActionObject.Get();
}

PersonLink* PlayerMoveController::PresentTarget() {
    // A person hidden or destroyed while it was the target is no target any more.
    if (!Present(targetPerson)) targetPerson = Forget(personsNear_, targetPerson.Get());
    return targetPerson.Get();
}

void PlayerMoveController::ShowComment(std::string comment) {
    imageComment->gameObject().SetActive(true);
    textComment->gameObject().SetActive(true);
    SetCaptionOrText(*textComment, comment, iLanguage);
}

void PlayerMoveController::CloseComment() {
    textComment->gameObject().SetActive(false);
    imageComment->gameObject().SetActive(false);
}

void PlayerMoveController::ShowMessage(std::string message) {
    buttonMessage->gameObject().SetActive(true);
    textMessage->gameObject().SetActive(true);
    textMessage->text = std::move(message);
}

void PlayerMoveController::CloseMessage() {
    textMessage->gameObject().SetActive(false);
    buttonMessage->gameObject().SetActive(false);
}

void PlayerMoveController::ShowPersonInfo() {
    if (PersonLink* person = PresentTarget()) {
        const PersonInfo info = person->Info();
        if (LabelPersonInfo(info)) shownPersonInfo_ = info;
    }
    // Opened also with nobody near: the labels keep what they showed last.
    canvasPersonInfo->SetActive(true);
}

bool PlayerMoveController::LabelPersonInfo(const PersonInfo& person) {
    const auto texts = PersonInfoLabels(iLanguage, person);
    if (!texts) return false;
    textTargetPersonInfo->text = texts->info;
    textTargetPersonName->text = texts->name;
    textTargetPersonNo->text = texts->no;
    textTargetPersonHp->text = texts->hp;
    textTargetPersonMoney->text = texts->money;
    textTargetPersonToilet->text = texts->toilet;
    textTargetPersonFriendship->text = texts->friendship;
    textTargetPersonRelationship->text = texts->relationship;
    return true;
}

void PlayerMoveController::ClosePersonInfo() { canvasPersonInfo->SetActive(false); }

void PlayerMoveController::ActionPerson(int iActionNo) {
    PersonLink* person = PresentTarget();
    if (!person) return;
    const int r = person->Action(iActionNo);  // the person answers first, with its own pose
    Log::Info("対人アクション: 結果:" + std::to_string(r));
    // Face the person: the player turns about the vertical axis, and the figure faces forward.
    const GameObject* other = InterfaceObject(*person);
    if (!other) return;
    const Vec3 d = other->transform().position() - transform().position();
    if (d.x != 0.0f || d.z != 0.0f) {
        transform().SetRotation(QuatFromEuler(Vec3(0, glm::degrees(std::atan2(d.x, d.z)), 0)));
        if (GameObject* model = _characternode.Get()) model->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    }
    const ActionPoses poses = PlayerActionPoses(iActionNo, r);
    if (poses.first) _animation->Play(poses.first);
    if (poses.then) _animation->Play(poses.then);
}

}  // namespace st::game
