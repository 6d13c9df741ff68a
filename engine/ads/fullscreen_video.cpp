/*
 * Runs at most one video against a clock that the caller supplies. Start fills playing_, presses
 * only set flags while their control is offered, and Advance uses up those flags and empties
 * playing_ when the video closes. Time and presses therefore have no effect until the owner calls
 * Advance again.
 */
#include "engine/ads/fullscreen_video.h"

#include <algorithm>

namespace st::ads {

using platform::AdShowOutcome;

void FullscreenVideo::Start(AdServiceId owner, std::string ad_id,
                            const platform::LocalAdBehaviour& behaviour, AdShowOutcome outcome,
                            double now) {
    // Replaces a video that is still playing, so callers check Busy first. The skip time is capped
    // at the length: 30 s on a 15 s video becomes 15, so a Skip outcome still ends as skipped.
    playing_ = Playing{owner,
                       std::move(ad_id),
                       now,
                       behaviour.video_seconds,
                       std::min(behaviour.skip_after_seconds, behaviour.video_seconds),
                       outcome};
}

bool FullscreenVideo::SkipOffered() const {
    return playing_ && !playing_->reached_end && playing_->elapsed >= playing_->skip_after;
}

FullscreenVideo::Step FullscreenVideo::Advance(double now) {
    Step step;
    if (!playing_) return step;
    Playing& p = *playing_;
    // If the clock steps back, elapsed keeps its value.
    p.elapsed = std::max(p.elapsed, now - p.start);
    step.clicked = std::exchange(p.clicked, false);

    // A skip offered before the end wins over reaching the end in the same step.
    const bool skip_due = p.skip_pressed || (p.outcome == AdShowOutcome::Skip &&
                                             p.elapsed >= p.skip_after);
    if (!p.reached_end && skip_due) {
        step.end = End::Skipped;
        // p dangles after this reset, so the step returns at once.
        playing_.reset();
        return step;
    }
    if (!p.reached_end && p.elapsed >= p.length) {
        p.reached_end = true;
        step.reached_end = true;
    }
    // Finish closes in the step that reaches the end. Manual stays open until a later step sees
    // the close press, which PressClose accepts only after the end.
    if (p.reached_end && (p.outcome != AdShowOutcome::Manual || p.close_pressed)) {
        step.end = End::Finished;
        playing_.reset();
    }
    return step;
}

bool FullscreenVideo::PressSkip() {
    if (!SkipOffered()) return false;
    playing_->skip_pressed = true;
    return true;
}

bool FullscreenVideo::PressClose() {
    if (!playing_ || !playing_->reached_end) return false;
    playing_->close_pressed = true;
    return true;
}

bool FullscreenVideo::PressAd() {
    if (!playing_) return false;
    playing_->clicked = true;
    return true;
}

std::optional<VideoOverlayView> FullscreenVideo::View() const {
    if (!playing_) return std::nullopt;
    const Playing& p = *playing_;
    return VideoOverlayView{p.service, p.ad_id, std::max(0.0, p.length - p.elapsed), SkipOffered(),
                            p.reached_end};
}

}  // namespace st::ads
