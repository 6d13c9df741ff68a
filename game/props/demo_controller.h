#pragma once
// controller: the demonstration character of the showcase scenes, driven by the arrow keys
// (the axes "Horizontal" and "Vertical") on a capsule collider and a rigid body, with "Jump"
// to jump while running and to play "Cute1" while standing. Its animation controller holds the
// states Idle_A, Idle_C, Locomotion, Jump and Cute1 of the base layer; the parameters Speed,
// Direction, JumpHeight, GravityControl and the flags Jump and Cute1 drive them. It draws a
// help box with the keys at the top right of the screen.
#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"

namespace st::game {

class controller : public Behaviour {
    ST_COMPONENT(controller)
public:
    static constexpr const char* kHelpTitle = "Interaction";
    static const char* const kHelpLines[6];

    float animSpeed = 1.5f;
    bool useCurves = true;
    float useCurvesHeight = 0.5f;
    float forwardSpeed = 7.0f;
    float backwardSpeed = 2.0f;
    float rotateSpeed = 2.0f;
    float jumpPower = 3.0f;
    Ref<CapsuleCollider> col;
    Ref<PhysicsBody> rb;
    Ref<Animator> anim;
    Ref<GameObject> cameraObject;
    Vec3 velocity{0.0f};
    float orgColHight = 0.0f;
    Vec3 orgVectColCenter{0.0f};
    std::string currentBaseState;  // "Base Layer.<state>" of the last physics step

    void Start() override;
    void FixedUpdate() override;

private:
    void ResetCollider();
    void BuildHelpBox();
};

}  // namespace st::game
