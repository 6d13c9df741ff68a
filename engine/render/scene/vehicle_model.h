#pragma once
// VehicleModel: a bike, car, bus, tram or helicopter built from primitives
// (vehicle_shapes.h), drawn at its object. The helicopter's rotors turn with game time at
// `rotorSpeed`.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_frame.h"
#include "engine/render/scene/render_list.h"
#include "engine/render/scene/vehicle_shapes.h"

namespace st {

class VehicleModel : public Component {
    ST_COMPONENT(VehicleModel)
public:
    VehicleKind kind = VehicleKind::Car;
    Color bodyColor{0.9f, 0.9f, 0.92f, 1.0f};
    Color accentColor{0.12f, 0.36f, 0.72f, 1.0f};  // stripes, the bike's saddle, the tail fin
    Color windowColor{0.13f, 0.17f, 0.24f, 1.0f};
    float rotorSpeed = 5.0f;  // turns per second of the main rotor; 0 stops it
    Vec3 offset{0, 0, 0};     // object-local
    float scale = 1.0f;
    bool castShadows = true;

    Color SlotColor(VehicleSlot slot) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderSlot slot_;
};

// Appends one instance per part, the rotors turned for game time `time` (seconds).
std::size_t AppendVehicleInstances(const VehicleModel& model, double time, std::vector<render::MeshInstance>& out);

}  // namespace st
