/*
 * Builds label texts and computes the frame rate from plain values, without touching widgets or
 * clocks; the caller passes in the times and counts and resets its own counter after a reading.
 */
#include "game/player/player_labels.h"

#include <cmath>
#include <limits>

#include "game/shared/language.h"

namespace st::game {

std::optional<PlayerLabelTexts> PlayerLabels(int language, int hp, int money, const std::string& nameEN,
                                             const std::string& nameJP) {
    if (language == kLanguageEnglish)
        return PlayerLabelTexts{"HP:" + std::to_string(hp), "Money:" + std::to_string(money) + "Yen",
                                "Name:" + nameEN};
    if (language == kLanguageJapanese)
        return PlayerLabelTexts{"HP:" + std::to_string(hp), "お金:" + std::to_string(money) + "円",
                                "名前:" + nameJP};
    return std::nullopt;
}

std::optional<int> FrameRateReading(int frames, double now, double prevTime) {
    const double elapsed = now - prevTime;
    // Written as a negated >= so that a NaN time also gives no reading.
    if (!(elapsed >= 0.5)) return std::nullopt;
    // For example, 31 frames in 0.52 seconds are 59.6, which truncates to 59. The limits below
    // come before the cast because converting an out-of-range double to int is undefined.
    const double rate = std::trunc(double(frames) / elapsed);
    if (rate > double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rate < double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(rate);
}

std::string FrameRateLabel(int fps) { return "FPS:" + std::to_string(fps); }

}  // namespace st::game
