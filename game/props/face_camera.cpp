/*
 * Turns objects toward the main camera on each frame. Start looks the camera up by name once, and
 * Update uses that reference without testing it, so the lookup must have succeeded first.
 */
#include "game/props/face_camera.h"

#include "engine/core/scene.h"
#include "engine/scene/registry.h"

namespace st::game {
namespace {

constexpr const char* kMainCamera = "MainCamera";

void FaceToward(GameObject& object, const Vec3& target) {
    Transform& t = object.transform();
    // At practically the same point there is no direction to look in, so the object keeps its
    // rotation.
    if (glm::length(target - t.position()) > 1e-6f) t.LookAt(target);
}

}  // namespace

void UIRotateScript::Start() { mainCamera.Reset(gameObject().scene().Find(kMainCamera)); }
void UIRotateScript::Update() { FaceToward(gameObject(), mainCamera->transform().position()); }

void Serif::Start() { mainCamera.Reset(gameObject().scene().Find(kMainCamera)); }
void Serif::Update() {
    cameraPosition = mainCamera->transform().position();
    FaceToward(gameObject(), cameraPosition);
}

ST_REGISTER(UIRotateScript) { c.Field("mainCamera", &UIRotateScript::mainCamera); }

ST_REGISTER(Serif) {
    c.Field("mainCamera", &Serif::mainCamera);
    c.Field("cameraPosition", &Serif::cameraPosition);
}

}  // namespace st::game
