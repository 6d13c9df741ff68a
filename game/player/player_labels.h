#pragma once
// The texts of the player's on-screen labels and its frame-rate reading.
#include <optional>
#include <string>

namespace st::game {

struct PlayerLabelTexts {
    std::string hp;     // HP:100
    std::string money;  // Money:5000Yen / お金:5000円
    std::string name;   // Name:... / 名前:...
};

// The labels in language 0 or 1; nothing for any other language (the labels keep their text).
std::optional<PlayerLabelTexts> PlayerLabels(int language, int hp, int money, const std::string& nameEN,
                                             const std::string& nameJP);

// The frame rate once at least half a second has passed since the last reading: the frames
// counted divided by the seconds, truncated to a whole number. Nothing before that.
std::optional<int> FrameRateReading(int frames, double now, double prevTime);

std::string FrameRateLabel(int fps);  // FPS:59

}  // namespace st::game
