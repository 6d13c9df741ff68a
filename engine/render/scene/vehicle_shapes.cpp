/*
 * Holds the part tables of the vehicles and turns a table entry into a matrix. Centres and sizes
 * are in the vehicle's own space, with Y up from the ground and the front towards +Z. VehicleParts
 * hands out a view of a constant table, and VehiclePartMatrix places one part of it, adding the
 * rotor turn for parts that spin. Sizes are full extents, and the differing lengths of the unit
 * meshes are evened out in MeshScale alone.
 */
#include "engine/render/scene/vehicle_shapes.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>

namespace st {
namespace {

using render::MeshKind;
using S = VehicleSlot;
using glm::vec3;

// Rotation is in degrees about the part's centre. Parts stand still unless a spin is given.
constexpr VehiclePart Part(MeshKind mesh, S slot, vec3 center, vec3 size, vec3 rotation = vec3(0.0f),
                           VehicleSpin spin = VehicleSpin::None) {
    return VehiclePart{mesh, slot, center, size, rotation, spin};
}
constexpr VehiclePart Box(S slot, vec3 center, vec3 size, vec3 rotation = vec3(0.0f)) {
    return Part(MeshKind::Box, slot, center, size, rotation);
}
// A wheel: a cylinder turned so that its axis runs along X.
constexpr VehiclePart Wheel(vec3 center, float diameter, float width) {
    // The size is in the cylinder's own axes, before the turn: the width lies along Y, and 90
    // degrees about Z bring it onto X. A centre height of half the diameter puts the wheel on the
    // ground, as with 0.32 and 0.64 on the car.
    return Part(MeshKind::Cylinder, S::Tyre, center, {diameter, width, diameter}, {0.0f, 0.0f, 90.0f});
}

// A bicycle with a front basket, as ridden to school.
constexpr std::array kBike{
    Wheel({0.0f, 0.33f, 0.55f}, 0.66f, 0.05f),
    Wheel({0.0f, 0.33f, -0.55f}, 0.66f, 0.05f),
    Box(S::Body, {0.0f, 0.56f, 0.22f}, {0.05f, 0.05f, 0.66f}, {-46.0f, 0.0f, 0.0f}),  // down tube
    Box(S::Body, {0.0f, 0.6f, -0.07f}, {0.05f, 0.56f, 0.05f}, {-15.0f, 0.0f, 0.0f}),  // seat tube
    Box(S::Body, {0.0f, 0.33f, -0.27f}, {0.04f, 0.04f, 0.56f}),                        // chain stay
    Box(S::Body, {0.0f, 0.58f, -0.34f}, {0.04f, 0.66f, 0.04f}, {41.0f, 0.0f, 0.0f}),   // seat stay
    Box(S::Body, {0.0f, 0.56f, 0.5f}, {0.04f, 0.5f, 0.04f}, {-12.0f, 0.0f, 0.0f}),     // fork
    Box(S::Metal, {0.0f, 0.9f, 0.44f}, {0.04f, 0.2f, 0.04f}),                          // stem
    Box(S::Metal, {0.0f, 0.98f, 0.42f}, {0.56f, 0.04f, 0.04f}),                        // handlebar
    Box(S::Accent, {0.0f, 0.88f, -0.16f}, {0.16f, 0.06f, 0.26f}),                      // saddle
    Box(S::Metal, {0.0f, 0.86f, 0.68f}, {0.36f, 0.24f, 0.3f}),                         // basket
    Box(S::Metal, {0.0f, 0.33f, 0.0f}, {0.3f, 0.05f, 0.08f}),                          // cranks
};

// Neighbouring parts overlap a little so that no gaps show and no faces coincide and flicker. The
// body reaches up to 0.93 and the cabin starts at 0.905; the body's front is at 1.95 and the lamps
// stand out to 1.98.
constexpr std::array kCar{
    Box(S::Body, {0.0f, 0.62f, 0.0f}, {1.7f, 0.62f, 3.9f}),
    Box(S::Window, {0.0f, 1.18f, -0.25f}, {1.5f, 0.55f, 2.0f}),
    Box(S::Body, {0.0f, 1.48f, -0.25f}, {1.52f, 0.06f, 2.02f}),
    Box(S::Metal, {0.0f, 0.42f, 1.97f}, {1.72f, 0.22f, 0.1f}),
    Box(S::Metal, {0.0f, 0.42f, -1.97f}, {1.72f, 0.22f, 0.1f}),
    Box(S::Lamp, {0.6f, 0.74f, 1.96f}, {0.3f, 0.14f, 0.04f}),
    Box(S::Lamp, {-0.6f, 0.74f, 1.96f}, {0.3f, 0.14f, 0.04f}),
    Box(S::TailLamp, {0.62f, 0.76f, -1.96f}, {0.28f, 0.12f, 0.04f}),
    Box(S::TailLamp, {-0.62f, 0.76f, -1.96f}, {0.28f, 0.12f, 0.04f}),
    Wheel({0.8f, 0.32f, 1.25f}, 0.64f, 0.22f),
    Wheel({-0.8f, 0.32f, 1.25f}, 0.64f, 0.22f),
    Wheel({0.8f, 0.32f, -1.25f}, 0.64f, 0.22f),
    Wheel({-0.8f, 0.32f, -1.25f}, 0.64f, 0.22f),
};

// Layers on the sides are stepped outwards so that each stays visible: the body ends at 1.25 from
// the middle, the window band at 1.27 and the door at 1.28. Keep such steps when changing a width.
constexpr std::array kBus{
    Box(S::Body, {0.0f, 1.75f, 0.0f}, {2.5f, 2.5f, 10.5f}),
    Box(S::Window, {0.0f, 2.25f, 0.3f}, {2.54f, 0.95f, 9.2f}),
    Box(S::Window, {0.0f, 2.1f, 5.26f}, {2.3f, 1.3f, 0.04f}),
    Box(S::Window, {-1.26f, 1.5f, 3.8f}, {0.04f, 2.0f, 1.0f}),  // the door, kerb side
    Box(S::Accent, {0.0f, 1.2f, 0.0f}, {2.54f, 0.2f, 10.54f}),
    Box(S::Metal, {0.0f, 3.06f, -0.5f}, {1.8f, 0.14f, 3.0f}),
    Box(S::Metal, {0.0f, 0.6f, 5.27f}, {2.4f, 0.3f, 0.1f}),
    Box(S::Metal, {0.0f, 0.6f, -5.27f}, {2.4f, 0.3f, 0.1f}),
    Box(S::Lamp, {0.9f, 0.9f, 5.27f}, {0.36f, 0.18f, 0.04f}),
    Box(S::Lamp, {-0.9f, 0.9f, 5.27f}, {0.36f, 0.18f, 0.04f}),
    Box(S::TailLamp, {0.95f, 1.0f, -5.27f}, {0.3f, 0.3f, 0.04f}),
    Box(S::TailLamp, {-0.95f, 1.0f, -5.27f}, {0.3f, 0.3f, 0.04f}),
    Wheel({1.1f, 0.5f, 3.5f}, 1.0f, 0.3f),
    Wheel({-1.1f, 0.5f, 3.5f}, 1.0f, 0.3f),
    Wheel({1.1f, 0.5f, -3.2f}, 1.0f, 0.3f),
    Wheel({-1.1f, 0.5f, -3.2f}, 1.0f, 0.3f),
};

// The slanted pantograph arm is matched to its neighbours. Tilted by 20 degrees, its upper end
// lies at y 3.55 + 0.4 * cos 20 = 3.93 and z 0.1 + 0.4 * sin 20 = 0.24, the centre of the top bar.
constexpr std::array kTram{
    Box(S::Body, {0.0f, 1.85f, 0.0f}, {2.4f, 2.5f, 13.0f}),
    Box(S::Window, {0.0f, 2.3f, 0.0f}, {2.44f, 0.9f, 12.0f}),
    Box(S::Window, {0.0f, 2.2f, 6.52f}, {2.1f, 1.2f, 0.04f}),
    Box(S::Window, {0.0f, 2.2f, -6.52f}, {2.1f, 1.2f, 0.04f}),
    Box(S::Accent, {0.0f, 1.05f, 0.0f}, {2.44f, 0.25f, 13.04f}),
    Box(S::Tyre, {0.0f, 0.35f, 4.2f}, {2.0f, 0.5f, 2.4f}),   // bogies
    Box(S::Tyre, {0.0f, 0.35f, -4.2f}, {2.0f, 0.5f, 2.4f}),
    Box(S::Metal, {0.0f, 3.15f, 0.0f}, {1.2f, 0.1f, 1.2f}),  // pantograph
    Box(S::Metal, {0.0f, 3.55f, 0.1f}, {0.06f, 0.8f, 0.06f}, {20.0f, 0.0f, 0.0f}),
    Box(S::Metal, {0.0f, 3.93f, 0.24f}, {1.4f, 0.05f, 0.1f}),
    Box(S::Lamp, {0.8f, 1.3f, 6.52f}, {0.3f, 0.16f, 0.04f}),
    Box(S::Lamp, {-0.8f, 1.3f, 6.52f}, {0.3f, 0.16f, 0.04f}),
    Box(S::TailLamp, {0.8f, 1.3f, -6.52f}, {0.3f, 0.16f, 0.04f}),
    Box(S::TailLamp, {-0.8f, 1.3f, -6.52f}, {0.3f, 0.16f, 0.04f}),
};

// Both main blades share one centre on the mast, so they turn as a rigid cross. The tail rotor
// sits at x 0.22 to clear the boom, whose radius is 0.175. The struts lean inwards: the foot of
// the one at x 0.7 comes to about x 0.785, y 0.06, on the skid.
constexpr std::array kHelicopter{
    Part(MeshKind::Sphere, S::Body, {0.0f, 1.5f, 0.4f}, {1.9f, 1.8f, 3.4f}),
    Part(MeshKind::Sphere, S::Window, {0.0f, 1.72f, 1.25f}, {1.6f, 1.2f, 1.8f}),
    Part(MeshKind::Cylinder, S::Body, {0.0f, 1.75f, -3.0f}, {0.35f, 4.2f, 0.35f}, {90.0f, 0.0f, 0.0f}),
    Box(S::Accent, {0.0f, 2.3f, -5.0f}, {0.08f, 1.0f, 0.6f}),
    Box(S::Body, {0.0f, 2.45f, -0.2f}, {1.0f, 0.45f, 1.8f}),
    Part(MeshKind::Cylinder, S::Metal, {0.0f, 2.85f, 0.0f}, {0.14f, 0.4f, 0.14f}),
    Part(MeshKind::Box, S::Metal, {0.0f, 3.05f, 0.0f}, {9.5f, 0.05f, 0.3f}, vec3(0.0f), VehicleSpin::MainRotor),
    Part(MeshKind::Box, S::Metal, {0.0f, 3.05f, 0.0f}, {0.3f, 0.05f, 9.5f}, vec3(0.0f), VehicleSpin::MainRotor),
    Part(MeshKind::Box, S::Metal, {0.22f, 2.2f, -5.0f}, {0.04f, 1.1f, 0.14f}, vec3(0.0f), VehicleSpin::TailRotor),
    Box(S::Metal, {0.8f, 0.06f, 0.3f}, {0.08f, 0.08f, 3.0f}),  // skids
    Box(S::Metal, {-0.8f, 0.06f, 0.3f}, {0.08f, 0.08f, 3.0f}),
    Box(S::Metal, {0.7f, 0.38f, 1.0f}, {0.06f, 0.66f, 0.06f}, {0.0f, 0.0f, 15.0f}),
    Box(S::Metal, {-0.7f, 0.38f, 1.0f}, {0.06f, 0.66f, 0.06f}, {0.0f, 0.0f, -15.0f}),
    Box(S::Metal, {0.7f, 0.38f, -0.4f}, {0.06f, 0.66f, 0.06f}, {0.0f, 0.0f, 15.0f}),
    Box(S::Metal, {-0.7f, 0.38f, -0.4f}, {0.06f, 0.66f, 0.06f}, {0.0f, 0.0f, -15.0f}),
};

// The unit mesh's scale for the part's full extents: the renderer's cylinders and capsules
// are 2 long.
vec3 MeshScale(const VehiclePart& part) {
    const bool long_mesh = part.mesh == MeshKind::Cylinder || part.mesh == MeshKind::Capsule;
    // Halves the length for the meshes that are 2 long: the tail boom's 4.2 becomes a scale of
    // 2.1, which gives 4.2 again.
    return long_mesh ? vec3(part.size.x, part.size.y * 0.5f, part.size.z) : part.size;
}

}  // namespace

constexpr EnumName kVehicleKindNames[] = {{0, "Bike"}, {1, "Car"}, {2, "Bus"}, {3, "Tram"}, {4, "Helicopter"}};
// The argument only selects the overload by its type; its value is not used.
std::span<const EnumName> StEnumNames(VehicleKind) { return kVehicleKindNames; }

std::span<const VehiclePart> VehicleParts(VehicleKind kind) {
    switch (kind) {
        case VehicleKind::Bike: return kBike;
        case VehicleKind::Car: return kCar;
        case VehicleKind::Bus: return kBus;
        case VehicleKind::Tram: return kTram;
        case VehicleKind::Helicopter: return kHelicopter;
    }
    // An unlisted kind has no parts, so AppendVehicleInstances adds nothing and returns 0.
    return {};
}

glm::mat4 VehiclePartMatrix(const VehiclePart& part, float main_rotor_angle, float tail_rotor_angle) {
    // Each call multiplies on the right, so a vertex meets the steps in reverse: scale, fixed
    // rotation, spin, then the move to the centre. That is why a rotor turns about its own centre
    // and not about the vehicle's origin.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), part.center);
    if (part.spin == VehicleSpin::MainRotor) m = glm::rotate(m, main_rotor_angle, vec3(0.0f, 1.0f, 0.0f));
    if (part.spin == VehicleSpin::TailRotor) m = glm::rotate(m, tail_rotor_angle, vec3(1.0f, 0.0f, 0.0f));
    // The table's angles are in degrees, while glm::rotate and the rotor angles use radians.
    const vec3 r = glm::radians(part.rotation_deg);
    // Zero angles are skipped to save matrix products; the result is the same. The order matters
    // for a part turned about several axes: Z acts first, then Y, then X.
    if (r.x != 0.0f) m = glm::rotate(m, r.x, vec3(1.0f, 0.0f, 0.0f));
    if (r.y != 0.0f) m = glm::rotate(m, r.y, vec3(0.0f, 1.0f, 0.0f));
    if (r.z != 0.0f) m = glm::rotate(m, r.z, vec3(0.0f, 0.0f, 1.0f));
    // Has to be the last call, so that the size stretches the mesh along its own axes. Applied
    // after a rotation, an uneven size would skew a slanted part.
    return glm::scale(m, MeshScale(part));
}

}  // namespace st
