#include "game/player/camera_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "engine/ui/widgets.h"
#include "game/player/camera_smoothing.h"
#include "game/player/canvas_units.h"
#include "game/shared/log_text.h"

namespace st::game {
namespace {

// Euler readings are in [0, 360); a camera looking slightly up reads near 360. As a signed
// pitch it clamps to its own small angle instead of to the top limit.
float SignedDegrees(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

void CameraController::Start() {
    GameObject* camera = FindWithTag("MainCamera");
    if (!camera) ThrowMissing("cameraNode", "MainCamera");
    cameraNode = camera;
    cameraCC = CurrentPlayerPhysics().RequireMover(*camera, MoverShape{0.5f, 0.5f, Vec3(0, 0, 0)});
    pivotOffset = Vec3(0, piovtY, 0);
    const Vec3 angles = camera->transform().eulerAngles();
    x = targetX = followHeading ? DeltaAngle(Heading(), angles.y) : angles.y;
    y = targetY = ClampAngle(SignedDegrees(angles.x), yMinLimit, yMaxLimit);
    targetDistance = distance;

    Canvas* canvas = MarkerCanvas();
    if (!canvas) ThrowMissing("canvas for the finger markers", "Canvas");
    const float size = ScreenHeight() * 0.25f * 0.4f;
    firstPointerObj = &CreateMarker("FirstPointer", canvas->gameObject(), size);
    secondPointerObj = &CreateMarker("SecondPointer", canvas->gameObject(), size);
}

// The screen canvas the camera's touch area is laid out on, so the markers appear where the
// fingers are; a camera outside any canvas takes the scene's first one. (The scene's first
// canvas can be a person's speech bubble in the world, where markers would ride on a head.)
Canvas* CameraController::MarkerCanvas() {
    Canvas* found = nullptr;
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found ? found : gameObject().scene().FindComponent<Canvas>();
}

float CameraController::Heading() const {
    if (!followHeading) return 0.0f;
    if (!player) ThrowMissing("player", "the node the camera orbits");
    return player->transform().eulerAngles().y;
}

void CameraController::Update() {
    if (!orbitButton.empty() && ReadButton(orbitButton)) {
        const Vec2 motion = ReadMouseMotion();
        if (motion != Vec2(0, 0)) Orbit(PointerInput{-1, Vec2(0, 0), motion});
    }
    if (!zoomAxis.empty()) {
        const float notches = ReadAxis(zoomAxis);
        if (notches != 0.0f) ZoomSteps(notches);
    }
    if (!pitchAxis.empty()) {
        const float tilt = ReadAxis(pitchAxis) * pitchAxisSpeed * Time::deltaTime();
        if (tilt != 0.0f && std::isfinite(tilt)) targetY = ClampAngle(targetY - tilt, yMinLimit, yMaxLimit);
    }
}

void CameraController::FixedUpdate() {
    if (drivesItself) CameraSet();
}

void CameraController::ZoomSteps(float notches) {
    if (!std::isfinite(notches)) return;
    targetDistance = std::max(minDistance, std::min(targetDistance - notches * wheelZoomStep, maxDistance));
}

GameObject& CameraController::CreateMarker(const char* name, GameObject& canvas, float size) {
    GameObject& marker = gameObject().scene().CreateObject(name, &canvas);
    UiRect& rect = marker.AddComponent<UiRect>();
    rect.anchorMin = rect.anchorMax = Vec2(0, 0);  // placed by screen position
    rect.sizeDelta = Vec2(size, size);
    marker.AddComponent<Image>().sprite = pointerTex;
    marker.SetActive(false);
    return marker;
}

// The marker sits at the canvas's bottom-left corner plus the finger's position, which comes in
// pixels: on a scaled canvas that is position / scale units.
void CameraController::PlaceMarker(GameObject& marker, const Vec2& position) {
    if (UiRect* rect = marker.GetComponent<UiRect>()) rect->anchoredPosition = position / PixelsPerCanvasUnit(marker);
}

// A finger can land in the frame a scene becomes active, before the start-up made the markers:
// it is not registered (and not marked) then.
bool CameraController::Started() const { return firstPointerObj && secondPointerObj; }

void CameraController::PointerDown(const PointerInput& e) {
    if (!Started()) return;
    if (firstPointerId == -1) {
        firstPointerId = e.pointerId;
        firstPointerObj->SetActive(true);
        PlaceMarker(*firstPointerObj, e.position);
        Log::Info("bd=" + LogVector(e.position));
    } else if (secondPointerId == -1) {
        secondPointerId = e.pointerId;
        secondPointerObj->SetActive(true);
        PlaceMarker(*secondPointerObj, e.position);
    }
    Log::Info("pointerDrown=" + LogVector(e.position));
}

void CameraController::PointerUp(const PointerInput& e) {
    if (!Started()) return;
    if (e.pointerId == firstPointerId) {
        firstPointerId = -1;
        firstPointerObj->SetActive(false);
    }
    if (e.pointerId == secondPointerId) {
        secondPointerId = -1;
        secondPointerObj->SetActive(false);
    }
    Log::Info("pointerUp=" + LogVector(e.position));
}

void CameraController::Dragged(const PointerInput& e) {
    if (!Started()) return;
    const bool first = firstPointerId != -1;
    const bool second = secondPointerId != -1;
    if (first && second) {
        Pinch(e);
    } else if (second) {
        PlaceMarker(*secondPointerObj, e.position);
        Orbit(e);
    } else if (first) {
        PlaceMarker(*firstPointerObj, e.position);
        Orbit(e);
    }
}

void CameraController::Pinch(const PointerInput& e) {
    if (e.pointerId == firstPointerId) {
        firstDragPos = e.position;
        PlaceMarker(*firstPointerObj, e.position);
    } else if (e.pointerId == secondPointerId) {
        secondDragPos = e.position;
        PlaceMarker(*secondPointerObj, e.position);
    }
    const float spacing = std::fabs(firstDragPos.x - secondDragPos.x);
    if (isFirstZoom) {
        firstDragOffset = spacing;
        isFirstZoom = false;
        return;
    }
    if (spacing > firstDragOffset) targetDistance -= zoomSpeed;  // spreading brings it nearer
    else if (spacing < firstDragOffset) targetDistance += zoomSpeed;
    else return;
    firstDragOffset = spacing;
    targetDistance = std::max(minDistance, std::min(targetDistance, maxDistance));
}

void CameraController::Orbit(const PointerInput& e) {
    targetX += e.delta.x * xSpeed;
    targetY = ClampAngle(targetY - e.delta.y * ySpeed, yMinLimit, yMaxLimit);
}

void CameraController::CameraSet() {
    const float dt = Time::deltaTime();
    x = SmoothDampAngle(x, targetX, xVelocity, kSmoothTime, dt);
    y = SmoothDampAngle(y, targetY, yVelocity, kSmoothTime, dt);
    const Quat rotation = QuatFromEuler(Vec3(y, x + Heading(), 0));
    distance = SmoothDamp(distance, targetDistance, zoomVelocity, kSmoothTime, dt);
    const Vec3 wanted = rotation * Vec3(0, 0, -distance) + player->transform().position() + pivotOffset;
    Transform& camera = cameraNode->transform();
    camera.SetRotation(rotation);
    // A hidden camera (while riding, in an inner place) is not moved; once shown again, or when
    // the player is suddenly far away (a teleport), it is put in place at once: swept across the
    // town it would stop behind the first building.
    if (!cameraNode->activeInHierarchy()) {
        placeAtOnce_ = true;
        return;
    }
    const Vec3 way = wanted - camera.position();
    if (placeAtOnce_ || glm::length(way) > maxDistance + kJumpMargin) {
        camera.SetPosition(wanted);
        placeAtOnce_ = false;
        return;
    }
    if (way != Vec3(0, 0, 0)) {
        if (!cameraCC) ThrowMissing("cameraCC", "CharacterMover");
        cameraCC->Move(way);
    }
}

ST_REGISTER(CameraController) {
    c.Field("player", &CameraController::player);
    c.Field("pointerTex", &CameraController::pointerTex);
    c.Field("piovtY", &CameraController::piovtY);
    c.Field("distance", &CameraController::distance);
    c.Field("minDistance", &CameraController::minDistance);
    c.Field("maxDistance", &CameraController::maxDistance);
    c.Field("zoomSpeed", &CameraController::zoomSpeed);
    c.Field("xSpeed", &CameraController::xSpeed);
    c.Field("ySpeed", &CameraController::ySpeed);
    c.Field("yMinLimit", &CameraController::yMinLimit);
    c.Field("yMaxLimit", &CameraController::yMaxLimit);
    c.Field("drivesItself", &CameraController::drivesItself);
    c.Field("followHeading", &CameraController::followHeading);
    c.Field("orbitButton", &CameraController::orbitButton);
    c.Field("zoomAxis", &CameraController::zoomAxis);
    c.Field("wheelZoomStep", &CameraController::wheelZoomStep);
    c.Field("pitchAxis", &CameraController::pitchAxis);
    c.Field("pitchAxisSpeed", &CameraController::pitchAxisSpeed);
    c.Field("x", &CameraController::x);
    c.Field("y", &CameraController::y);
    c.Field("targetX", &CameraController::targetX);
    c.Field("targetY", &CameraController::targetY);
    c.Field("targetDistance", &CameraController::targetDistance);
    c.Field("firstPointerId", &CameraController::firstPointerId);
    c.Field("secondPointerId", &CameraController::secondPointerId);
    c.Op("CameraSet", &CameraController::CameraSet);
}

}  // namespace st::game
