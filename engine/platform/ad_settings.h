#pragma once
// The ad settings of the build's configuration, and how the local ad providers behave.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/secret.h"

namespace st::platform {

// What a load request comes back with.
enum class AdLoadOutcome : std::uint8_t {
    Fill,     // an ad is ready
    NoFill,   // the network had no ad
    Failure,  // the request failed (network error)
};

// What happens to a full-screen ad once it is asked to show.
enum class AdShowOutcome : std::uint8_t {
    Finish,  // plays to its end and closes itself
    Skip,    // is skipped as soon as skipping is offered
    Fail,    // fails to display
    Manual,  // plays, then waits for a press of skip or close (a person or the driver)
};

std::string_view ToString(AdLoadOutcome outcome);
std::string_view ToString(AdShowOutcome outcome);
// Names as written in the settings and by the automation driver: "fill", "no_fill", "failure";
// "finish", "skip", "fail", "manual".
std::optional<AdLoadOutcome> ParseAdLoadOutcome(std::string_view name);
std::optional<AdShowOutcome> ParseAdShowOutcome(std::string_view name);

// The default behaviour of one local provider; the driver can queue other outcomes on top.
struct LocalAdBehaviour {
    double latency_seconds = 0.5;  // from a request to its answer
    AdLoadOutcome load = AdLoadOutcome::Fill;
    AdShowOutcome show = AdShowOutcome::Finish;
    double video_seconds = 15.0;      // length of a full-screen video
    double skip_after_seconds = 5.0;  // when the skip control appears
};

struct AdReward {
    std::string label = "coins";
    std::int32_t amount = 1;
};

struct AdSettings {
    // Service A (mediation).
    SecretString sdk_key;
    std::string banner_ad_unit_id;
    std::string reward_ad_unit_id;
    // Service B.
    std::string game_id;

    LocalAdBehaviour local_a;
    AdReward local_a_reward;
    LocalAdBehaviour local_b;
    std::vector<std::string> local_b_preload_placements{"video"};
};

}  // namespace st::platform
