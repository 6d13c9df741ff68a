#pragma once
// The primitives that make up each vehicle model, in the vehicle's local space: +X right,
// +Y up, +Z forward, the ground at y = 0 under the origin, metres. Sizes are the part's full
// extents (a cylinder's diameter in x and z, its length in y).
#include <cstdint>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/render_frame.h"
#include "engine/scene/enum_names.h"

namespace st {

enum class VehicleKind : std::int32_t { Bike = 0, Car = 1, Bus = 2, Tram = 3, Helicopter = 4 };
std::span<const EnumName> StEnumNames(VehicleKind);

// Which colour a part takes: the model's own (Body, Accent, Window) or a fixed material.
enum class VehicleSlot : std::uint8_t { Body, Accent, Window, Tyre, Metal, Lamp, TailLamp };

// Parts that turn while the vehicle runs: rotors about their centre.
enum class VehicleSpin : std::uint8_t { None, MainRotor, TailRotor };

struct VehiclePart {
    render::MeshKind mesh = render::MeshKind::Box;
    VehicleSlot slot = VehicleSlot::Body;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::vec3 rotation_deg{0.0f};  // about X, then Y, then Z (fixed axes, applied Z first)
    VehicleSpin spin = VehicleSpin::None;
};

std::span<const VehiclePart> VehicleParts(VehicleKind kind);  // empty for an unknown kind

// The unit mesh's placement in vehicle space, the rotors turned by their angles (radians).
glm::mat4 VehiclePartMatrix(const VehiclePart& part, float main_rotor_angle, float tail_rotor_angle);

}  // namespace st
