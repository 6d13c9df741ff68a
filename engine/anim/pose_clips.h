#pragma once
// Default clip lengths of the states the procedural characters can pose, so that a controller
// can be declared with exactly those states.
#include <span>
#include <string_view>

#include "engine/anim/anim_desc.h"
#include "engine/anim/clip_player.h"

namespace st {

struct AnimClipDefaults {
    std::string_view name;
    float length_seconds = 1.0f;
    bool loop = true;
};

// A state machine description with one "Base Layer" state per clip; `default_state` empty
// means the first.
AnimMachineDesc MachineDescFromClips(std::span<const AnimClipDefaults> clips, std::string_view default_state = {});
ClipPlayerDesc ClipPlayerDescFromClips(std::span<const AnimClipDefaults> clips, std::string_view default_clip = {});

}  // namespace st
