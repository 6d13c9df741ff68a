/*
 * Keeps one process-wide opener pointer that SetProgramOpener replaces and ProgramOpener reads on
 * each call; while it is null, a SpawnOpener built on first need and then reused serves instead.
 */
#include "engine/platform/program_opener.h"

#include "engine/core/log.h"
#include "engine/platform/spawn_opener.h"

namespace st::platform {
namespace {

AddressOpener*& Installed() {
    static AddressOpener* opener = nullptr;
    return opener;
}

}  // namespace

AddressOpener& ProgramOpener() {
    if (AddressOpener* opener = Installed()) return *opener;
    static SpawnOpener desktop;
    return desktop;
}

void SetProgramOpener(AddressOpener* opener) { Installed() = opener; }

bool LoggingOpener::Open(const std::string& address) {
    Log::Info("address opener: " + address);
    return true;
}

}  // namespace st::platform
