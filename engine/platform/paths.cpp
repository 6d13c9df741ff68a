/*
 * Picks the data directory from an ordered list of sources and creates directories level by level.
 * DataDirSourcesFromEnvironment gathers the candidates and ResolveDataDir chooses among them
 * without creating anything, so the choice depends on its argument and, for relative paths, the
 * working directory. EnsurePrivateDirectory is the step that touches the disk.
 */
#include "engine/platform/paths.h"

#include "engine/platform/web_address.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <system_error>

namespace st::platform {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Normalising is purely textual: with working directory /w, "a/../data" becomes /w/data even if
// "a" does not exist.
ResolvedDir Absolute(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(p, ec);
    if (ec) return {{}, "cannot make " + QuoteForLog(p.string()) + " absolute: " + ec.message()};
    return {abs.lexically_normal(), {}};
}

}  // namespace

ResolvedDir ResolveDataDir(const DataDirSources& sources) {
    // A source that is given is final: if it cannot be made absolute, its error is returned and
    // the later sources are not tried.
    if (!sources.flag.empty()) return Absolute(sources.flag);
    if (!sources.env_override.empty()) return Absolute(sources.env_override);
    const std::filesystem::path xdg(sources.xdg_data_home);
    // A relative value is skipped, not reported: "data" here with HOME=/home/u gives
    // /home/u/.local/share/schooltown.
    if (!sources.xdg_data_home.empty() && xdg.is_absolute()) {
        return {(xdg / kAppDirName).lexically_normal(), {}};
    }
    const std::filesystem::path home(sources.home);
    if (!sources.home.empty() && home.is_absolute()) {
        return {(home / ".local" / "share" / kAppDirName).lexically_normal(), {}};
    }
    return {{},
            "no data directory: give --data-dir or set SCHOOLTOWN_DATA_DIR, XDG_DATA_HOME or HOME"};
}

DataDirSources DataDirSourcesFromEnvironment(std::string flag) {
    return {std::move(flag), Env(kDataDirEnvVar), Env("XDG_DATA_HOME"), Env("HOME")};
}

bool EnsurePrivateDirectory(const std::filesystem::path& dir, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    if (dir.empty()) return fail("empty directory path");
    std::filesystem::path partial;
    // For /a/b the parts are "/", "a" and "b", so partial grows as /, /a, /a/b and each parent
    // exists before its child is made.
    for (const std::filesystem::path& part : dir) {
        partial /= part;
        struct stat st {};
        if (::stat(partial.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return fail(QuoteForLog(partial.string()) + " is not a directory");
            continue;
        }
        if (errno != ENOENT)
            return fail("cannot reach " + QuoteForLog(partial.string()) + ": " +
                        std::strerror(errno));
        // Another process may create the directory between stat and mkdir, so EEXIST is not a
        // failure.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return fail("cannot create " + QuoteForLog(partial.string()) + ": " +
                        std::strerror(errno));
        }
    }
    return true;
}

std::filesystem::path DefaultSettingsPath(const std::filesystem::path& assets_root) {
    return assets_root / "config" / "settings.json";
}

}  // namespace st::platform
