#pragma once
// Where the game keeps its files.
#include <filesystem>
#include <optional>
#include <string>

namespace st::platform {

inline constexpr const char* kAppDirName = "schooltown";
inline constexpr const char* kDataDirEnvVar = "SCHOOLTOWN_DATA_DIR";

// Everything the data directory can come from; an empty string means "not given".
struct DataDirSources {
    std::string flag;           // the --data-dir command-line value
    std::string env_override;   // $SCHOOLTOWN_DATA_DIR
    std::string xdg_data_home;  // $XDG_DATA_HOME
    std::string home;           // $HOME
};

struct ResolvedDir {
    std::filesystem::path path;  // absolute; empty when error is set
    std::string error;
    bool ok() const { return error.empty(); }
};

// First of: the flag, the environment override (both taken as given, relative ones against the
// working directory), $XDG_DATA_HOME/schooltown (only if absolute, as the XDG base directory
// rules require), $HOME/.local/share/schooltown.
ResolvedDir ResolveDataDir(const DataDirSources& sources);

// The sources from the process environment plus the flag's value (empty when absent).
DataDirSources DataDirSourcesFromEnvironment(std::string flag);

// Creates the directory and any missing parents with mode 0700; existing ones keep their mode.
// False with a message when it cannot be created or is not a directory.
bool EnsurePrivateDirectory(const std::filesystem::path& dir, std::string* error);

// assets/config/settings.json below the assets root.
std::filesystem::path DefaultSettingsPath(const std::filesystem::path& assets_root);

}  // namespace st::platform
