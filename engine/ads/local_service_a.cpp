/*
 * Simulates a mediation service with two state machines, one for initialisation and one per
 * rewarded ad unit, driven by a timed queue. Calls change state or schedule work, and Pump then
 * runs what is due and advances the shared video if this service owns it. An ad unit goes from
 * Idle through Loading and Ready to Showing and back to Idle, with a wait before Loading if
 * initialisation is still running. State is updated before the matching event is delivered, so a
 * handler can act on the new state at once.
 */
#include "engine/ads/local_service_a.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/ad_formats.h"
#include "engine/platform/web_address.h"

namespace st::ads {

using platform::AdLoadOutcome;
using platform::AdShowOutcome;

namespace {

std::string UnitName(std::string_view id) { return platform::QuoteForLog(id, 40); }

bool IsColour(const Colour& c) {
    for (float v : {c.r, c.g, c.b, c.a}) {
        // NaN fails both range comparisons and would pass as valid without the isfinite test.
        if (!std::isfinite(v) || v < 0.0f || v > 1.0f) return false;
    }
    return true;
}

}  // namespace

LocalServiceA::LocalServiceA(FullscreenVideo& video, const platform::LocalAdBehaviour& behaviour,
                             platform::AdReward reward)
    : video_(video), outcomes_(behaviour), reward_{std::move(reward.label), reward.amount} {}

// --- initialisation ---

void LocalServiceA::SetSdkKey(std::string_view key) {
    sdk_key_ = platform::SecretString(std::string(key));
}

void LocalServiceA::Initialize() {
    if (!platform::IsSdkKeyForm(sdk_key_.Reveal())) {
        // The key itself stays out of the log.
        Log::Error("ad service A: cannot initialise: the SDK key is missing or not 86 characters "
                   "of letters, digits, '-' and '_'");
        // A bad key marks the service Failed only if it is neither ready nor initialising, so a
        // late wrong call cannot undo a good one. Failed is not final: a later call with a
        // well-formed key starts normally.
        if (init_ != Init::Ready && init_ != Init::Running) init_ = Init::Failed;
        queue_.Schedule(0.0, [this] { initialised_.Deliver({false, "invalid SDK key"}); });
        return;
    }
    if (init_ == Init::Ready) {
        // Already initialised: the call still gets its own answer, without the latency.
        queue_.Schedule(0.0, [this] { initialised_.Deliver({true, {}}); });
        return;
    }
    init_ = Init::Running;
    // A second call while Running schedules a second timer. With a latency of 2 s and calls at 0 s
    // and 1 s, the first timer makes the service ready at 2 s, and the one at 3 s only delivers
    // its event.
    queue_.Schedule(outcomes_.behaviour().latency_seconds, [this] {
        if (init_ != Init::Ready) {
            init_ = Init::Ready;
            Log::Info("ad service A: initialised");
            for (auto& [id, state] : units_) {
                // StartLoad writes to a key that already exists, so the map gains no entry during
                // this loop. The loop runs before the event, so a handler that asks for the same
                // unit again finds it Loading and is ignored.
                if (state == Unit::WaitingForInit) StartLoad(id);
            }
        }
        initialised_.Deliver({true, {}});
    });
}

Subscription LocalServiceA::OnInitialized(std::function<void(const SdkInitialised&)> handler) {
    // Answers wait for a Pump, so a handler added after Initialize but before that Pump still
    // hears the result.
    return initialised_.Subscribe(std::move(handler));
}

// --- banners ---

LocalServiceA::Banner* LocalServiceA::FindBanner(std::string_view ad_unit_id,
                                                 const char* operation) {
    auto it = banners_.find(ad_unit_id);
    if (it == banners_.end()) {
        Log::Warning(std::string("ad service A: ") + operation + ": no banner was created for " +
                     UnitName(ad_unit_id));
        return nullptr;
    }
    // The pointer stays valid because map nodes do not move and banners are not erased here.
    return &it->second;
}

void LocalServiceA::CreateBanner(std::string_view ad_unit_id, BannerPosition position) {
    if (!platform::IsAdUnitIdForm(ad_unit_id)) {
        Log::Warning("ad service A: create banner: " + UnitName(ad_unit_id) +
                     " is not 16 lowercase hexadecimal digits");
        return;
    }
    // Creating a banner again resets it: the background is transparent once more and it stays
    // hidden until the next ShowBanner.
    banners_.insert_or_assign(std::string(ad_unit_id), Banner{position});
}

void LocalServiceA::SetBannerPosition(std::string_view ad_unit_id, BannerPosition position) {
    if (Banner* b = FindBanner(ad_unit_id, "set banner position")) b->position = position;
}

void LocalServiceA::SetBannerBackgroundColour(std::string_view ad_unit_id, Colour colour) {
    Banner* b = FindBanner(ad_unit_id, "set banner colour");
    if (!b) return;
    if (!IsColour(colour)) {
        Log::Warning("ad service A: set banner colour: components must lie in [0, 1]");
        return;
    }
    b->background = colour;
}

void LocalServiceA::ShowBanner(std::string_view ad_unit_id) {
    if (Banner* b = FindBanner(ad_unit_id, "show banner")) b->shown = true;
}

void LocalServiceA::HideBanner(std::string_view ad_unit_id) {
    if (Banner* b = FindBanner(ad_unit_id, "hide banner")) b->shown = false;
}

std::vector<BannerView> LocalServiceA::VisibleBanners() const {
    std::vector<BannerView> out;
    // A banner shown before initialisation keeps its shown flag and appears once the service is
    // ready. The map makes the result ordered by ad unit id.
    if (init_ != Init::Ready) return out;
    for (const auto& [id, b] : banners_) {
        if (b.shown) out.push_back({id, b.position, b.background});
    }
    return out;
}

// --- rewarded ads ---

void LocalServiceA::FailLater(const std::string& ad_unit_id, std::int32_t code,
                              std::string message) {
    // The id and message are captured by value because the caller's strings may be gone when the
    // queue runs this.
    queue_.Schedule(0.0, [this, ad_unit_id, code, message = std::move(message)] {
        load_failed_.Deliver({ad_unit_id, code, message});
    });
}

void LocalServiceA::LoadRewardedAd(std::string_view ad_unit_id) {
    const std::string id(ad_unit_id);
    if (!platform::IsAdUnitIdForm(id)) {
        Log::Warning("ad service A: load: " + UnitName(id) +
                     " is not 16 lowercase hexadecimal digits");
        FailLater(id, kErrorInvalidAdUnit, "invalid ad unit");
        return;
    }
    // The first request for a unit inserts it as Idle, the enum's zero value.
    Unit& state = units_[id];
    if (state != Unit::Idle) return;  // one ad per unit: this one is already on its way or here
    switch (init_) {
        case Init::NotStarted:
        case Init::Failed:
            // The unit stays Idle, so the game can ask again after initialising.
            FailLater(id, kErrorNotInitialised, "SDK not initialised");
            return;
        case Init::Running:
            state = Unit::WaitingForInit;
            return;
        case Init::Ready:
            StartLoad(id);
            return;
    }
}

void LocalServiceA::StartLoad(const std::string& ad_unit_id) {
    units_[ad_unit_id] = Unit::Loading;
    // The latency is read now but the outcome is drawn on completion. An outcome queued during the
    // wait still counts, and overlapping loads take outcomes in the order they complete.
    queue_.Schedule(outcomes_.behaviour().latency_seconds,
                    [this, ad_unit_id] { CompleteLoad(ad_unit_id); });
}

void LocalServiceA::CompleteLoad(const std::string& ad_unit_id) {
    Unit& state = units_[ad_unit_id];
    switch (outcomes_.NextLoad()) {
        case AdLoadOutcome::Fill:
            state = Unit::Ready;
            loaded_.Deliver({ad_unit_id});
            return;
        case AdLoadOutcome::NoFill:
            // Idle must be set before the event, or a handler that retries straight away would
            // have its load ignored.
            state = Unit::Idle;
            load_failed_.Deliver({ad_unit_id, kErrorNoFill, "no fill"});
            return;
        case AdLoadOutcome::Failure:
            state = Unit::Idle;
            load_failed_.Deliver({ad_unit_id, kErrorNetwork, "network failure"});
            return;
    }
}

bool LocalServiceA::IsRewardedAdReady(std::string_view ad_unit_id) const {
    auto it = units_.find(ad_unit_id);
    return it != units_.end() && it->second == Unit::Ready;
}

void LocalServiceA::ShowRewardedAd(std::string_view ad_unit_id) {
    // Readiness is checked when the queue runs this, not here. If the same unit is shown twice in
    // a row, the first show plays and the second finds it Showing and fails as not ready.
    queue_.Schedule(0.0, [this, id = std::string(ad_unit_id)] { BeginShow(id); });
}

void LocalServiceA::BeginShow(const std::string& ad_unit_id) {
    if (!IsRewardedAdReady(ad_unit_id)) {
        failed_to_display_.Deliver({ad_unit_id, kErrorNotReady, "no ad is ready"});
        return;
    }
    // Busy also covers a video of the other service. The ad stays Ready and can be shown later.
    if (video_.Busy()) {
        failed_to_display_.Deliver({ad_unit_id, kErrorAlreadyShowing, "another ad is showing"});
        return;
    }
    // Drawn only after both checks, so a refused show does not use up a queued outcome.
    const AdShowOutcome outcome = outcomes_.NextShow();
    if (outcome == AdShowOutcome::Fail) {
        units_[ad_unit_id] = Unit::Idle;  // the ad is used up either way
        failed_to_display_.Deliver({ad_unit_id, kErrorDisplayFailed, "the ad failed to display"});
        return;
    }
    units_[ad_unit_id] = Unit::Showing;
    // Started on the queue's clock, the same one Pump passes to AdvanceVideo, so elapsed time is
    // consistent.
    video_.Start(AdServiceId::A, ad_unit_id, outcomes_.behaviour(), outcome, queue_.now());
    displayed_.Deliver({ad_unit_id});
}

void LocalServiceA::AdvanceVideo(double now) {
    if (!video_.OwnedBy(AdServiceId::A)) return;
    // Copied before Advance, which may clear the video. View has a value here because OwnedBy is
    // true only while a video plays.
    const std::string ad_unit_id = video_.View()->ad_id;
    const FullscreenVideo::Step step = video_.Advance(now);
    if (step.clicked) clicked_.Deliver({ad_unit_id});
    // The reward depends on reaching the end, not on closing: a Manual video grants it while still
    // open, and a skipped one goes to hidden without it.
    if (step.reached_end) reward_received_.Deliver({ad_unit_id, reward_});
    if (step.end != FullscreenVideo::End::None) {
        // Idle comes before the hidden event so that its handler can load the next ad for this
        // unit.
        units_[ad_unit_id] = Unit::Idle;
        hidden_.Deliver({ad_unit_id});
    }
}

void LocalServiceA::Pump(double now_seconds) {
    // The queue runs first, so a video started by a queued show gets its first step in this same
    // Pump.
    queue_.Pump(now_seconds);
    AdvanceVideo(queue_.now());
}

// --- subscriptions ---

Subscription LocalServiceA::OnRewardedAdLoaded(std::function<void(const AdInfo&)> handler) {
    // The returned token owns the handler in each of these methods; discarding it unsubscribes at
    // once.
    return loaded_.Subscribe(std::move(handler));
}
Subscription LocalServiceA::OnRewardedAdLoadFailed(std::function<void(const AdError&)> handler) {
    return load_failed_.Subscribe(std::move(handler));
}
Subscription LocalServiceA::OnRewardedAdDisplayed(std::function<void(const AdInfo&)> handler) {
    return displayed_.Subscribe(std::move(handler));
}
Subscription LocalServiceA::OnRewardedAdFailedToDisplay(
    std::function<void(const AdError&)> handler) {
    return failed_to_display_.Subscribe(std::move(handler));
}
Subscription LocalServiceA::OnRewardedAdClicked(std::function<void(const AdInfo&)> handler) {
    return clicked_.Subscribe(std::move(handler));
}
Subscription LocalServiceA::OnRewardedAdHidden(std::function<void(const AdInfo&)> handler) {
    return hidden_.Subscribe(std::move(handler));
}
Subscription LocalServiceA::OnRewardedAdReceivedReward(
    std::function<void(const RewardReceived&)> handler) {
    return reward_received_.Subscribe(std::move(handler));
}

}  // namespace st::ads
