#pragma once
// Ad service B: initialisation with a game identifier, and videos shown by placement name with
// a result callback. The callback comes later, from the provider's Pump on the main thread.
#include <functional>
#include <string_view>

#include "engine/ads/ad_types.h"
#include "engine/ads/subscription.h"

namespace st::ads {

// The placement every game has without configuring one.
inline constexpr std::string_view kDefaultPlacement = "video";

class AdServiceB {
public:
    virtual ~AdServiceB() = default;

    virtual void Initialize(std::string_view game_id) = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    // The callback is called once, unless the returned token ends first.
    virtual Subscription Show(std::string_view placement,
                              std::function<void(ShowResult)> on_result) = 0;
};

}  // namespace st::ads
