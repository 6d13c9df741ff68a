#pragma once
// Service B played locally. Initialisation completes after the behaviour's latency; then the
// configured placements load (fill, no fill or failure after the latency; a placement that got
// no ad tries again after kRetrySeconds) and each reloads after it was shown. Show plays on
// the shared full-screen video and answers Finished, Skipped or Failed; showing a placement that
// is not ready, or while another full-screen ad plays, answers Failed.
#include <map>
#include <string>
#include <vector>

#include "engine/ads/fullscreen_video.h"
#include "engine/ads/local_outcomes.h"
#include "engine/ads/service_b.h"
#include "engine/ads/timed_queue.h"

namespace st::ads {

class LocalServiceB final : public AdServiceB {
public:
    static constexpr double kRetrySeconds = 10.0;

    LocalServiceB(FullscreenVideo& video, const platform::LocalAdBehaviour& behaviour,
                  std::vector<std::string> placements);

    void Initialize(std::string_view game_id) override;
    bool IsReady(std::string_view placement) const override;
    Subscription Show(std::string_view placement,
                      std::function<void(ShowResult)> on_result) override;

    // Main thread, between frames, with the unscaled real time: delivers what is due.
    void Pump(double now_seconds);

    // Control for tests and the automation driver.
    LocalOutcomes& outcomes() { return outcomes_; }
    bool IsInitialized() const { return init_ == Init::Ready; }

private:
    enum class Init : std::uint8_t { NotStarted, Running, Ready };
    enum class Placement : std::uint8_t { Idle, Loading, Ready, Showing };

    void StartLoad(const std::string& placement);
    void CompleteLoad(const std::string& placement);
    void BeginShow(const std::string& placement, std::uint64_t request);
    void Answer(std::uint64_t request, ShowResult result);
    void AdvanceVideo(double now);

    FullscreenVideo& video_;
    LocalOutcomes outcomes_;
    std::vector<std::string> preload_;
    TimedQueue queue_;

    Init init_ = Init::NotStarted;
    std::string game_id_;
    std::map<std::string, Placement, std::less<>> placements_;
    CallbackTable<ShowResult> callbacks_;
    std::uint64_t showing_request_ = 0;
};

}  // namespace st::ads
