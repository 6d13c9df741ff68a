#pragma once
// The build's configuration file (assets/config/settings.json): ad settings, the cross-promotion
// titles and the input key map. Every value is checked for its form; each fault is reported
// with the setting's path, and the SDK key's value never appears in a message.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ad_settings.h"
#include "engine/platform/cross_promotion.h"
#include "engine/platform/input_map.h"

namespace st::platform {

// Lets the real SDK key come from the environment instead of a file in the repository.
inline constexpr const char* kSdkKeyEnvVar = "SCHOOLTOWN_AD_SDK_KEY";

struct Settings {
    AdSettings ads;
    CrossPromotion cross_promotion;
    InputMap input;
};

struct SettingsOverrides {
    std::optional<SecretString> sdk_key;
};

struct SettingsLoad {
    Settings settings;                // meaningful only when ok()
    std::vector<std::string> errors;  // "<source>: <setting path>: <what is wrong>"
    bool ok() const { return errors.empty(); }
};

// Parses and checks settings text; source names it in messages. Each error is also written to
// the log's error channel.
SettingsLoad ParseSettings(std::string_view json_text, std::string_view source,
                           const SettingsOverrides& overrides = {});
// Only a regular file of at most kMaxSettingsBytes is read.
inline constexpr std::uintmax_t kMaxSettingsBytes = 1u << 20;
SettingsLoad LoadSettings(const std::filesystem::path& path,
                          const SettingsOverrides& overrides = {});

// $SCHOOLTOWN_AD_SDK_KEY when set and not empty.
SettingsOverrides SettingsOverridesFromEnvironment();

}  // namespace st::platform
