#pragma once
// The one full-screen video both local providers share: at most one plays at a time. It runs
// on the provider's clock; presses are remembered and take effect at the owner's next Pump.
#include <optional>
#include <string>

#include "engine/ads/ad_screen.h"
#include "engine/platform/ad_settings.h"

namespace st::ads {

class FullscreenVideo {
public:
    enum class End : std::uint8_t { None, Finished, Skipped };
    struct Step {
        bool clicked = false;      // the ad was pressed since the last step
        bool reached_end = false;  // the video played to its end in this step
        End end = End::None;       // the video closed in this step
    };

    bool Busy() const { return playing_.has_value(); }
    bool OwnedBy(AdServiceId service) const { return playing_ && playing_->service == service; }

    // outcome Finish, Skip or Manual (Fail never starts a video).
    void Start(AdServiceId owner, std::string ad_id, const platform::LocalAdBehaviour& behaviour,
               platform::AdShowOutcome outcome, double now);
    Step Advance(double now);

    // False when the control is not offered (nothing playing, skip not yet, video not ended).
    bool PressSkip();
    bool PressClose();
    bool PressAd();

    std::optional<VideoOverlayView> View() const;

private:
    struct Playing {
        AdServiceId service;
        std::string ad_id;
        double start;
        double length;
        double skip_after;
        platform::AdShowOutcome outcome;
        double elapsed = 0.0;
        bool reached_end = false;
        bool skip_pressed = false;
        bool close_pressed = false;
        bool clicked = false;
    };
    bool SkipOffered() const;
    std::optional<Playing> playing_;
};

}  // namespace st::ads
