/*
 * Turns a table of clip defaults into a state machine or clip player description, with one entry
 * per clip in table order. An empty default name is passed on as an empty string.
 */
#include "engine/anim/pose_clips.h"

namespace st {

AnimMachineDesc MachineDescFromClips(std::span<const AnimClipDefaults> clips, std::string_view default_state) {
    AnimMachineDesc desc;
    desc.default_state = std::string(default_state);
    desc.states.reserve(clips.size());
    for (const AnimClipDefaults& clip : clips) {
        // The name is copied from its view into an owning string, so the description can outlive
        // the table's text.
        desc.states.push_back({.name = std::string(clip.name), .length_seconds = clip.length_seconds, .loop = clip.loop});
    }
    return desc;
}

ClipPlayerDesc ClipPlayerDescFromClips(std::span<const AnimClipDefaults> clips, std::string_view default_clip) {
    ClipPlayerDesc desc;
    desc.default_clip = std::string(default_clip);
    desc.clips.reserve(clips.size());
    for (const AnimClipDefaults& clip : clips) {
        desc.clips.push_back({.name = std::string(clip.name), .length_seconds = clip.length_seconds, .loop = clip.loop});
    }
    return desc;
}

}  // namespace st
