#pragma once
// Behaviours that keep an object's forward axis pointing at the camera: UIRotateScript (signs
// and labels) and Serif (the 3D text of a line of speech, which also keeps the camera's
// position of the current frame). Both find the object named "MainCamera" at start.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace st::game {

class UIRotateScript : public Behaviour {
    ST_COMPONENT(UIRotateScript)
public:
    Ref<GameObject> mainCamera;
    void Start() override;
    void Update() override;
};

class Serif : public Behaviour {
    ST_COMPONENT(Serif)
public:
    Ref<GameObject> mainCamera;
    Vec3 cameraPosition{0.0f, 0.0f, 0.0f};
    void Start() override;
    void Update() override;
};

}  // namespace st::game
