#pragma once
// The other apps the title screens advertise, with their store pages.
#include <string>
#include <vector>

namespace st::platform {

struct CrossPromotionApp {
    std::string title_en;
    std::string title_jp;
    std::string store_address;  // an http/https address; empty for an app that is not linked
};

struct CrossPromotion {
    // At least two; the first two always have a store address.
    std::vector<CrossPromotionApp> apps;
};

}  // namespace st::platform
