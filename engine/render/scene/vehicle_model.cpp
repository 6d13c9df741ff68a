/*
 * Draws a vehicle as a set of coloured primitives. For each part of the model's kind, the part's
 * own matrix is combined with the object's placement, converted to the renderer's space and
 * appended as one instance. Rotor angles come from the time passed in and not from stored state,
 * so the same time gives the same pose, and a paused time stops the rotors.
 */
#include "engine/render/scene/vehicle_model.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/scene/render_space.h"
#include "engine/render/scene/render_world.h"
#include "engine/scene/registry.h"

namespace st {
namespace {

constexpr Color kTyre{0.07f, 0.07f, 0.08f, 1.0f};
constexpr Color kMetal{0.62f, 0.64f, 0.67f, 1.0f};
constexpr Color kLamp{1.0f, 0.97f, 0.84f, 1.0f};
constexpr Color kTailLamp{0.78f, 0.05f, 0.05f, 1.0f};
constexpr float kTailRotorRatio = 4.0f;  // tail rotor turns per main rotor turn

// The rotor angle for `turns_per_second` at `time`, wrapped to one turn in double precision so
// that long sessions keep float angles exact.
float RotorAngle(double turns_per_second, double time) {
    // Infinite or NaN input would give a NaN angle and spoil the whole part matrix, so the rotor
    // rests at 0 instead.
    if (!std::isfinite(turns_per_second) || !std::isfinite(time)) return 0.0f;
    const double turns = turns_per_second * time;
    // Five turns per second at 2.05 s make 10.25 turns, which leaves 0.25 and an angle of about
    // 1.571. Because floor rounds down, -0.25 turns become 0.75, so a negative speed spins
    // backwards smoothly.
    return static_cast<float>((turns - std::floor(turns)) * 2.0 * std::numbers::pi);
}

}  // namespace

Color VehicleModel::SlotColor(VehicleSlot slot) const {
    switch (slot) {
        case VehicleSlot::Body: return bodyColor;
        case VehicleSlot::Accent: return accentColor;
        case VehicleSlot::Window: return windowColor;
        case VehicleSlot::Tyre: return kTyre;
        case VehicleSlot::Metal: return kMetal;
        case VehicleSlot::Lamp: return kLamp;
        case VehicleSlot::TailLamp: return kTailLamp;
    }
    // A slot value outside the cases above takes the body colour.
    return bodyColor;
}

// Adds to `out` without clearing it, so several models can share one vector, and returns the
// number of parts added.
std::size_t AppendVehicleInstances(const VehicleModel& model, double time, std::vector<render::MeshInstance>& out) {
    const std::span<const VehiclePart> parts = VehicleParts(model.kind);
    // Only values that are not finite are replaced; zero and negative scales pass through.
    const float s = std::isfinite(model.scale) ? model.scale : 1.0f;
    const Mat4 world = glm::scale(glm::translate(model.transform().WorldMatrix(), model.offset), Vec3(s));
    const double speed = model.rotorSpeed;
    const float main_angle = RotorAngle(speed, time);
    // Wrapped from its own speed, not scaled from main_angle: with a ratio that is not a whole
    // number, a scaled angle would jump whenever the main rotor completes a turn.
    const float tail_angle = RotorAngle(speed * kTailRotorRatio, time);
    for (const VehiclePart& part : parts) {
        render::MeshInstance instance;
        instance.mesh = part.mesh;
        instance.model = render_space::ModelMatrix(world * VehiclePartMatrix(part, main_angle, tail_angle));
        const Color c = model.SlotColor(part.slot);
        instance.color = {c.r, c.g, c.b, c.a};
        instance.cast_shadows = model.castShadows;
        out.push_back(instance);
    }
    return parts.size();
}

void VehicleModel::OnEnable() {
    if (RenderWorld* world = RenderWorld::For(*this)) world->vehicles().Add(*this, slot_);
}

void VehicleModel::OnDisable() {
    if (RenderWorld* world = RenderWorld::For(*this)) world->vehicles().Remove(slot_);
}

ST_REGISTER(VehicleModel) {
    c.Field("kind", &VehicleModel::kind);
    c.Field("bodyColor", &VehicleModel::bodyColor);
    c.Field("accentColor", &VehicleModel::accentColor);
    c.Field("windowColor", &VehicleModel::windowColor);
    c.Field("rotorSpeed", &VehicleModel::rotorSpeed);
    c.Field("offset", &VehicleModel::offset);
    c.Field("scale", &VehicleModel::scale);
    c.Field("castShadows", &VehicleModel::castShadows);
}

}  // namespace st
