/*
 * Turns banner positions and show results into fixed lower-case names, with one switch for each
 * enum.
 */
#include "engine/ads/ad_types.h"

namespace st::ads {

std::string_view ToString(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft: return "top_left";
        case BannerPosition::TopCenter: return "top_center";
        case BannerPosition::TopRight: return "top_right";
        case BannerPosition::CenterLeft: return "center_left";
        case BannerPosition::Centered: return "centered";
        case BannerPosition::CenterRight: return "center_right";
        case BannerPosition::BottomLeft: return "bottom_left";
        case BannerPosition::BottomCenter: return "bottom_center";
        case BannerPosition::BottomRight: return "bottom_right";
    }
    // Reached only by a value outside the enumerators, such as BannerPosition(9). Leaving out a
    // default case lets compilers warn when a new enumerator has no name here.
    return "?";
}

std::string_view ToString(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "failed";
        case ShowResult::Skipped: return "skipped";
        case ShowResult::Finished: return "finished";
    }
    return "?";
}

}  // namespace st::ads
