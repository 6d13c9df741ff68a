/*
 * Holds one process-wide Settings and one flag string in function-local statics, built on first
 * use; setters replace the whole value, so references handed out earlier show the new contents.
 */
#include "engine/platform/current_settings.h"

namespace st::platform {
namespace {
Settings& Stored() {
    static Settings settings;
    return settings;
}
std::string& StoredFlag() {
    static std::string flag;
    return flag;
}
}  // namespace

const Settings& CurrentSettings() { return Stored(); }
void SetCurrentSettings(Settings settings) { Stored() = std::move(settings); }
const std::string& DataDirFlag() { return StoredFlag(); }
void SetDataDirFlag(std::string flag) { StoredFlag() = std::move(flag); }

}  // namespace st::platform
