#pragma once
// The opener the running program hands web addresses to: the desktop's (xdg-open) unless a
// test or the automation driver installed another. Main thread only.
#include "engine/platform/address_opener.h"

namespace st::platform {

AddressOpener& ProgramOpener();
// nullptr goes back to the desktop's opener. The caller keeps the opener alive while set.
void SetProgramOpener(AddressOpener* opener);

// Writes "address opener: <address>" to the log instead of opening anything, for runs that
// must not start a browser (the automation driver).
class LoggingOpener final : public AddressOpener {
public:
    bool Open(const std::string& address) override;
};

}  // namespace st::platform
