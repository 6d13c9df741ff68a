#pragma once
// Values the two ad services pass to the game.
#include <cstdint>
#include <string>
#include <string_view>

namespace st::ads {

// Service A's banner anchors.
enum class BannerPosition : std::uint8_t {
    TopLeft, TopCenter, TopRight,
    CenterLeft, Centered, CenterRight,
    BottomLeft, BottomCenter, BottomRight,
};
std::string_view ToString(BannerPosition position);

struct Colour {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;  // each in [0, 1]
    bool operator==(const Colour&) const = default;
};
inline constexpr Colour kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Service A's initialisation completion.
struct SdkInitialised {
    bool ok = false;
    std::string message;  // why it failed; empty when ok
};

// Service A's rewarded-ad events.
struct AdInfo {
    std::string ad_unit_id;
};
struct AdError {
    std::string ad_unit_id;
    std::int32_t error_code = 0;
    std::string message;
};
struct Reward {
    std::string label;
    std::int32_t amount = 0;
};
struct RewardReceived {
    std::string ad_unit_id;
    Reward reward;
};

// Error codes of the local providers' failure events.
inline constexpr std::int32_t kErrorNoFill = 204;
inline constexpr std::int32_t kErrorNetwork = -1009;
inline constexpr std::int32_t kErrorAlreadyShowing = -23;
inline constexpr std::int32_t kErrorNotReady = -24;
inline constexpr std::int32_t kErrorDisplayFailed = -4205;
inline constexpr std::int32_t kErrorNotInitialised = -5601;
inline constexpr std::int32_t kErrorInvalidAdUnit = -5603;

// Service B's show result. The numbers are part of the interface.
enum class ShowResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };
std::string_view ToString(ShowResult result);

}  // namespace st::ads
