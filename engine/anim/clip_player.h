#pragma once
// A simple player of named clips, for objects with a plain clip animation rather than a state
// machine. Play() switches at once; CrossFade() blends over a duration. As with the older clip
// components, asking for the clip that already plays (or is already fading in) keeps it going
// without rewinding, so calling either every frame is harmless; Rewind() starts it over.
// An unknown clip writes one warning naming the clip and the owner label and changes nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/anim_fader.h"
#include "engine/anim/anim_pose_input.h"

namespace st {

struct ClipDesc {
    std::string name;
    float length_seconds = 1.0f;  // > 0
    bool loop = true;             // a clip that does not loop holds its last frame
    float speed = 1.0f;
};

struct ClipPlayerDesc {
    std::vector<ClipDesc> clips;
    std::string default_clip;       // empty: the first clip
    bool play_automatically = true;  // start the default clip on Load
};

class ClipPlayer {
public:
    ClipPlayer() = default;
    explicit ClipPlayer(std::string owner_label) : owner_(std::move(owner_label)) {}

    // Replaces the clips; false with the reason in *error (and nothing changed) on bad data.
    bool Load(const ClipPlayerDesc& desc, std::string* error = nullptr);
    void SetOwnerLabel(std::string label) { owner_ = std::move(label); }
    const std::string& OwnerLabel() const { return owner_; }

    bool Play(std::string_view clip);
    bool CrossFade(std::string_view clip, float duration_seconds = 0.3f);
    void Rewind();  // the playing clip back to time 0, ending any fade
    void Stop();    // nothing plays until the next Play or CrossFade
    bool HasClip(std::string_view clip) const { return FindClip(clip) >= 0; }

    void Update(float dt);  // no-op while disabled or for a dt that is not a positive number
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    void SetSpeed(float speed);  // negative or non-finite count as 0
    float Speed() const { return speed_; }

    bool IsPlaying() const { return fader_.Current().index >= 0; }
    std::string_view CurrentClip() const { return NameOf(fader_.Current()); }
    std::string_view NextClip() const { return NameOf(fader_.Next()); }  // empty unless fading
    float NormalizedTime() const { return static_cast<float>(fader_.Current().normalized); }
    float NextNormalizedTime() const { return static_cast<float>(fader_.Next().normalized); }
    bool IsInTransition() const { return fader_.Fading(); }
    float BlendWeight() const { return fader_.Blend(); }  // of the clip fading in; 1 with no fade
    AnimPoseInput PoseInput() const;

private:
    int FindClip(std::string_view clip) const;
    std::string_view NameOf(const AnimPlayhead& head) const;
    bool Resolve(std::string_view clip, std::string_view verb, int* index) const;

    std::string owner_;
    std::vector<std::string> names_;
    std::vector<std::uint32_t> hashes_;  // AnimHash of each name
    std::vector<AnimTiming> timings_;  // parallel to names_
    AnimFader fader_;
    float speed_ = 1.0f;
    bool enabled_ = true;
};

}  // namespace st
