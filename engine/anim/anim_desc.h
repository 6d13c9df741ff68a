#pragma once
// Plain-data descriptions of an animation state machine: its states, parameters and the
// transitions its parameters drive. Scene loaders fill these from their files; code can write
// them inline with designated initialisers:
//     st::AnimMachineDesc desc{.states = {{.name = "Idle", .length_seconds = 2.0f},
//                                         {.name = "Kick", .length_seconds = 1.0f, .loop = false}}};
#include <cstdint>
#include <string>
#include <vector>

namespace st {

inline constexpr const char* kAnimBaseLayer = "Base Layer";

struct AnimStateDesc {
    std::string name;
    std::string layer = kAnimBaseLayer;  // only names the state: "<layer>.<name>" is its path
    float length_seconds = 1.0f;         // clip length at speed 1; must be > 0
    bool loop = true;                    // a non-looping state holds its last frame
    float speed = 1.0f;                  // multiplier of this state's clip; may be negative
};

enum class AnimParamKind : std::uint8_t { Float, Bool, Trigger };

struct AnimParamDesc {
    std::string name;
    AnimParamKind kind = AnimParamKind::Float;
    float default_value = 0.0f;  // bools and triggers: 0 is false, anything else true
};

enum class AnimConditionMode : std::uint8_t {
    Greater,  // float parameter > threshold
    Less,     // float parameter < threshold
    IfTrue,   // bool parameter set, or trigger set (the trigger is consumed when the transition fires)
    IfFalse,  // bool parameter clear
};

struct AnimConditionDesc {
    std::string parameter;
    AnimConditionMode mode = AnimConditionMode::IfTrue;
    float threshold = 0.0f;
};

// Fires when every condition holds (and, with an exit time, once the source state's
// normalised time has reached it) while no fade is running; then cross-fades to `to`.
struct AnimTransitionDesc {
    std::string from;  // state name or "<layer>.<name>"; empty means from any state
    std::string to;
    float duration_seconds = 0.25f;
    float exit_time = -1.0f;  // normalised time of `from`; negative means none
    std::vector<AnimConditionDesc> conditions;
};

struct AnimMachineDesc {
    std::vector<AnimStateDesc> states;
    std::string default_state;  // empty: the first state
    std::vector<AnimParamDesc> parameters;
    std::vector<AnimTransitionDesc> transitions;
};

}  // namespace st
