#pragma once
// Kinds of vehicle, and the vehicle's own state enumeration (declared, carried by no field).
#include <array>
#include <cstdint>

#include "game/shared/enum_entry.h"

namespace st::game {

enum class VehicleType : std::int32_t {
    Bike = 0,
    Car = 1,
    Bus = 2,
    Tram = 3,
    Helicopter = 4,
};

inline constexpr std::array kVehicleTypeNames{
    ST_ENUM_ENTRY(VehicleType, Bike),       ST_ENUM_ENTRY(VehicleType, Car),
    ST_ENUM_ENTRY(VehicleType, Bus),        ST_ENUM_ENTRY(VehicleType, Tram),
    ST_ENUM_ENTRY(VehicleType, Helicopter),
};

template <>
inline constexpr std::span<const EnumEntry> kEnumNames<VehicleType> = kVehicleTypeNames;

// `State` belongs to the vehicle; its own namespace keeps the short name from clashing.
namespace vehicle {

enum class State : std::int32_t {
    Idle = 0,
    Run = 1,
    Ridden = 2,
};

inline constexpr std::array kStateNames{
    ST_ENUM_ENTRY(State, Idle),
    ST_ENUM_ENTRY(State, Run),
    ST_ENUM_ENTRY(State, Ridden),
};

using ::st::game::StEnumNames;  // the registry finds the table from here

}  // namespace vehicle

template <>
inline constexpr std::span<const EnumEntry> kEnumNames<vehicle::State> = vehicle::kStateNames;

}  // namespace st::game
