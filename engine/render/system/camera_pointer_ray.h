#pragma once
// The pointer's ray from the active camera, for the physics layer's pointer picking.
#include <optional>

#include "engine/core/engine.h"
#include "engine/physics/pointer_ray.h"

namespace st {

class RenderWorld;

// The ray through a pixel (x right, y down from the top left) of a screen of that size, from
// the render world's active camera; nullopt without a camera or with an empty screen.
std::optional<PointerRay> CameraPointerRay(const RenderWorld& world, Vec2 pixel, Vec2 screen);

// The pixel (x right, y down) at which the active camera sees a world point: the inverse of
// CameraPointerRay; nullopt without a camera, with an empty screen, or for a point behind it.
std::optional<Vec2> CameraScreenPoint(const RenderWorld& world, const Vec3& point, Vec2 screen);

// Installs the mouse pointer's camera ray as the physics system's pointer-ray source.
void InstallCameraPointerRay(Engine& engine);

}  // namespace st
