/*
 * Simulates a video service that keeps a configured list of placements stocked without load calls
 * from the game. Initialize starts the loads after the latency, and each load, failed try or
 * finished show schedules what follows on the timed queue. Show registers a one-shot callback and
 * passes its request id along until Answer delivers the result. Pump drives both the queue and the
 * shared video.
 */
#include "engine/ads/local_service_b.h"

#include "engine/core/log.h"
#include "engine/platform/ad_formats.h"
#include "engine/platform/web_address.h"

namespace st::ads {

using platform::AdLoadOutcome;
using platform::AdShowOutcome;

LocalServiceB::LocalServiceB(FullscreenVideo& video, const platform::LocalAdBehaviour& behaviour,
                             std::vector<std::string> placements)
    : video_(video), outcomes_(behaviour), preload_(std::move(placements)) {}

void LocalServiceB::Initialize(std::string_view game_id) {
    if (!platform::IsGameIdForm(game_id)) {
        Log::Error("ad service B: cannot initialise: the game id " +
                   platform::QuoteForLog(game_id, 20) + " is not 7 decimal digits");
        // The state is untouched, so a later call with a well-formed id still works.
        return;
    }
    if (init_ != Init::NotStarted) {
        if (game_id != game_id_) {
            Log::Warning("ad service B: already initialised; another game id is ignored");
        }
        return;
    }
    init_ = Init::Running;
    game_id_ = std::string(game_id);
    queue_.Schedule(outcomes_.behaviour().latency_seconds, [this] {
        init_ = Init::Ready;
        Log::Info("ad service B: initialised");
        // Only these placements are ever loaded; showing one that is not listed answers Failed.
        for (const std::string& p : preload_) StartLoad(p);
    });
}

void LocalServiceB::StartLoad(const std::string& placement) {
    placements_[placement] = Placement::Loading;
    queue_.Schedule(outcomes_.behaviour().latency_seconds,
                    [this, placement] { CompleteLoad(placement); });
}

void LocalServiceB::CompleteLoad(const std::string& placement) {
    // No fill and failure are treated alike: both wait kRetrySeconds and try again.
    if (outcomes_.NextLoad() == AdLoadOutcome::Fill) {
        placements_[placement] = Placement::Ready;
        return;
    }
    placements_[placement] = Placement::Idle;
    queue_.Schedule(kRetrySeconds, [this, placement] {
        // Retries only a placement that is still Idle, so it cannot disturb another load or a
        // show.
        if (placements_[placement] == Placement::Idle) StartLoad(placement);
    });
}

bool LocalServiceB::IsReady(std::string_view placement) const {
    auto it = placements_.find(placement);
    return init_ == Init::Ready && it != placements_.end() && it->second == Placement::Ready;
}

Subscription LocalServiceB::Show(std::string_view placement,
                                 std::function<void(ShowResult)> on_result) {
    // The wrapper accepts an empty callback, which would otherwise throw when called.
    auto [token, request] = callbacks_.Add(
        [cb = std::move(on_result)](const ShowResult& r) { if (cb) cb(r); });
    queue_.Schedule(0.0, [this, p = std::string(placement), request = request] {
        BeginShow(p, request);
    });
    // The move is required: a structured binding is not moved implicitly on return, and
    // Subscription cannot be copied. If the caller drops the token, the video still plays but its
    // result goes unheard.
    return std::move(token);
}

void LocalServiceB::Answer(std::uint64_t request, ShowResult result) {
    callbacks_.Deliver(request, result);
}

void LocalServiceB::BeginShow(const std::string& placement, std::uint64_t request) {
    // A refused show leaves the placement's state and the queued outcomes as they were.
    if (!IsReady(placement) || video_.Busy()) {
        Answer(request, ShowResult::Failed);
        return;
    }
    const AdShowOutcome outcome = outcomes_.NextShow();
    if (outcome == AdShowOutcome::Fail) {
        StartLoad(placement);  // the ad is used up either way
        Answer(request, ShowResult::Failed);
        return;
    }
    placements_[placement] = Placement::Showing;
    // One field is enough because only one video plays at a time.
    showing_request_ = request;
    video_.Start(AdServiceId::B, placement, outcomes_.behaviour(), outcome, queue_.now());
}

void LocalServiceB::AdvanceVideo(double now) {
    if (!video_.OwnedBy(AdServiceId::B)) return;
    const std::string placement = video_.View()->ad_id;
    const FullscreenVideo::Step step = video_.Advance(now);
    // Clicks and reaching the end are not reported by this service; only the close matters.
    if (step.end == FullscreenVideo::End::None) return;
    StartLoad(placement);
    // The reload has begun and the request id is cleared before the callback runs, so the callback
    // sees the placement as not ready.
    Answer(std::exchange(showing_request_, 0),
           step.end == FullscreenVideo::End::Finished ? ShowResult::Finished : ShowResult::Skipped);
}

void LocalServiceB::Pump(double now_seconds) {
    queue_.Pump(now_seconds);
    AdvanceVideo(queue_.now());
}

}  // namespace st::ads
