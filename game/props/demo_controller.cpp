/*
 * Drives a character from the input axes on each physics step and lets the animator's current
 * state decide what else happens: a jump, a reshaped collider or the Cute1 flag. Start has to run
 * first, because it finds the components and stores the collider's original shape, from which
 * later shapes are computed. FixedUpdate takes the state once near its top, so a flag it sets can
 * only change the branch taken in a later step.
 */
#include "game/props/demo_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_query.h"
#include "engine/scene/registry.h"
#include "engine/ui/widgets.h"

namespace st::game {
namespace {

// The hashes cover the layer name as well as the state name, because FixedUpdate compares them
// with full_path_hash.
const std::uint32_t kIdleC = Animator::StringHash("Base Layer.Idle_C");
const std::uint32_t kIdleA = Animator::StringHash("Base Layer.Idle_A");
const std::uint32_t kLocomotion = Animator::StringHash("Base Layer.Locomotion");
const std::uint32_t kJump = Animator::StringHash("Base Layer.Jump");
const std::uint32_t kCute1 = Animator::StringHash("Base Layer.Cute1");

// Calls the operation on every component of the object that has it; none is no fault.
void SendMessage(GameObject& target, const char* op) {
    const Registry& registry = Registry::Get();
    for (const auto& component : target.components()) {
        if (!registry.FindOp(component->TypeName(), op)) continue;
        registry.Call(*component, op, Json::array(), SetContext{});
    }
}

// Both anchors are set to the same point, so position and size stay plain figures measured from
// that point.
GameObject& UiChild(GameObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    UiRect& r = UiRect::Require(o);
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

}  // namespace

const char* const controller::kHelpLines[6] = {
    "Up/Down Arrow : Go Forwald/Go Back", "Left/Right Arrow : Turn Left/Turn Right",
    "Hit Space key while Running : Jump",  "Hit Spase key while Stopping : Cute1",
    "Left Control : Front Camera",         "Alt : LookAt Camera",
};

void controller::Start() {
    anim.Reset(gameObject().GetComponent<Animator>());
    col.Reset(gameObject().GetComponent<CapsuleCollider>());
    rb.Reset(gameObject().GetComponent<PhysicsBody>());
    cameraObject.Reset(gameObject().scene().FindWithTag("MainCamera"));
    // The shape is stored before a jump can alter it; ResetCollider and the jump branch both work
    // from these two values.
    orgColHight = col->height;
    orgVectColCenter = col->center;
    BuildHelpBox();
}

// FieldsChanged comes after both writes, so the collider is told of the new height and centre
// together.
void controller::ResetCollider() {
    col->height = orgColHight;
    col->center = orgVectColCenter;
    col->FieldsChanged();
}

void controller::FixedUpdate() {
    const Input& input = GameInput();
    const float h = input.GetAxis("Horizontal");
    const float v = input.GetAxis("Vertical");
    anim->SetFloat("Speed", v);
    anim->SetFloat("Direction", h);
    anim->speed = animSpeed;
    const std::uint32_t state = anim->machine().CurrentState().full_path_hash;
    // The readable name stays empty while the state has no layer; otherwise layer and name are
    // joined by a dot, as in "Base Layer.Jump".
    currentBaseState = anim->machine().CurrentState().layer.empty()
                           ? std::string()
                           : std::string(anim->machine().CurrentState().layer) + "." +
                                 std::string(anim->machine().CurrentState().name);
    // Gravity is switched back on in every step, so the jump branch has to switch it off again for
    // each step that should go without it.
    rb->useGravity = true;

    Transform& t = gameObject().transform();
    // The sign of v survives the scaling, so only the size of the speed differs by direction. With
    // the defaults, v = 1 gives 7 units per second forward and v = -1 gives 2 backward; between
    // -0.1 and 0.1 v is left unscaled.
    velocity = t.TransformDirection(Vec3(0.0f, 0.0f, v));
    if (v > 0.1f) velocity *= forwardSpeed;
    else if (v < -0.1f) velocity *= backwardSpeed;

    const bool jump_pressed = input.GetButtonDown("Jump");
    // The transition test keeps a second press from adding another upward push while the animator
    // is already leaving Locomotion.
    if (jump_pressed && state == kLocomotion && !anim->isInTransition()) {
        rb->AddVelocityChange(Vec3(0.0f, jumpPower, 0.0f));
        anim->SetBool("Jump", true);
    }

    const float dt = Time::fixedDeltaTime();
    t.SetLocalPosition(t.localPosition() + velocity * dt);
    // The turn is an amount per physics step; unlike the movement above, it is not multiplied by
    // dt.
    t.Rotate(Vec3(0.0f, h * rotateSpeed, 0.0f));

    if (state == kLocomotion) {
        if (useCurves) ResetCollider();
    } else if (state == kJump) {
        SendMessage(*cameraObject, "setCameraPositionJumpView");
        // While a transition runs, the collider keeps its shape and the Jump flag stays set; both
        // are handled once the state has settled.
        if (anim->isInTransition()) return;
        if (useCurves) {
            const float jumpHeight = anim->GetFloat("JumpHeight");
            const float gravityControl = anim->GetFloat("GravityControl");
            if (gravityControl > 0.0f) rb->useGravity = false;
            const Vec3 origin = t.position() + Vec3(0.0f, 1.0f, 0.0f);
            // The ray starts one unit above the object's position, so a surface 0.2 below that
            // position is reported at a distance of 1.2. With no hit, the collider keeps the shape
            // of the step before.
            if (const auto hit = Physics::Raycast(origin, Vec3(0.0f, -1.0f, 0.0f))) {
                if (hit->distance > useCurvesHeight) {
                    // The capsule shrinks by the curve's height and its centre rises by the same
                    // amount: with a height of 1.5 and a curve value of 0.4 it becomes 1.1 high
                    // and its centre goes up by 0.4. The centre's x and z become 0.
                    col->height = orgColHight - jumpHeight;
                    col->center = Vec3(0.0f, orgVectColCenter.y + jumpHeight, 0.0f);
                    col->FieldsChanged();
                } else {
                    ResetCollider();
                }
            }
        }
        // Cleared once the jump state has settled, so that the same press does not start another
        // jump.
        anim->SetBool("Jump", false);
    } else if (state == kIdleC || state == kIdleA) {
        if (useCurves) ResetCollider();
        if (jump_pressed) anim->SetBool("Cute1", true);
    } else if (state == kCute1) {
        // The flag is held until the transition is over, then dropped so that Cute1 plays once for
        // each press.
        if (!anim->isInTransition()) anim->SetBool("Cute1", false);
    }
}

void controller::BuildHelpBox() {
    GameObject& canvas = gameObject().scene().CreateObject("InteractionHelp", &gameObject());
    auto& c = canvas.AddComponent<Canvas>();
    c.sortingOrder = 10;
    c.matchWidthOrHeight = 1.0f;  // laid out in the 590-high reference space at every size
    const Vec2 top_right(1.0f, 1.0f), top_left(0.0f, 1.0f);
    // The box hangs by its top left corner from the canvas's top right: starting 260 to the left
    // with a width of 250, it leaves a margin of 10.
    GameObject& box = UiChild(canvas, "Box", top_right, top_left, Vec2(-260.0f, -10.0f), Vec2(250.0f, 150.0f));
    box.AddComponent<Image>().color = Color{0.1f, 0.1f, 0.12f, 0.75f};
    GameObject& title = UiChild(box, "Title", top_left, top_left, Vec2(0.0f, -2.0f), Vec2(250.0f, 22.0f));
    auto& title_text = title.AddComponent<Text>();
    title_text.text = kHelpTitle;
    title_text.fontSize = 14;
    title_text.color = Color{1, 1, 1, 1};
    title_text.alignment = TextAnchor::UpperCenter;
    for (int i = 0; i < 6; ++i) {
        // Rows lie 20 apart below the title, from -20 for the first to -120 for the sixth.
        GameObject& line = UiChild(box, ("Line" + std::to_string(i + 1)).c_str(), top_left, top_left,
                                   Vec2(15.0f, -(20.0f + 20.0f * float(i))), Vec2(250.0f, 30.0f));
        auto& text = line.AddComponent<Text>();
        text.text = kHelpLines[i];
        text.fontSize = 12;
        text.color = Color{1, 1, 1, 1};
        // A wrapped second row would run into the next line, which starts only 20 lower.
        text.wrap = false;
    }
}

ST_REGISTER(controller) {
    c.Field("animSpeed", &controller::animSpeed);
    c.Field("useCurves", &controller::useCurves);
    c.Field("useCurvesHeight", &controller::useCurvesHeight);
    c.Field("forwardSpeed", &controller::forwardSpeed);
    c.Field("backwardSpeed", &controller::backwardSpeed);
    c.Field("rotateSpeed", &controller::rotateSpeed);
    c.Field("jumpPower", &controller::jumpPower);
    c.Field("col", &controller::col);
    c.Field("rb", &controller::rb);
    c.Field("anim", &controller::anim);
    c.Field("cameraObject", &controller::cameraObject);
    c.Field("velocity", &controller::velocity);
    c.Field("orgColHight", &controller::orgColHight);
    c.Field("orgVectColCenter", &controller::orgVectColCenter);
    c.Field("currentBaseState", &controller::currentBaseState);
}

}  // namespace st::game
