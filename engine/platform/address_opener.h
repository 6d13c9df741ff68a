#pragma once
// Opening a web address in the platform's browser or store. OpenWebAddress filters the address
// and hands only http/https addresses to an AddressOpener; the real opener spawns xdg-open,
// tests give a RecordingOpener.
#include <string>
#include <string_view>
#include <vector>

namespace st::platform {

class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    // Hands an address that already passed CheckWebAddress to the platform.
    // False (after one log line) when the platform could not be asked.
    virtual bool Open(const std::string& address) = 0;
};

// Checks the address; refuses anything but a well-formed http/https address with one log line;
// otherwise hands it to the opener. True when the opener took it.
bool OpenWebAddress(AddressOpener& opener, std::string_view address);

// Records the addresses instead of opening them.
class RecordingOpener final : public AddressOpener {
public:
    bool Open(const std::string& address) override {
        opened.push_back(address);
        return succeed;
    }
    std::vector<std::string> opened;
    bool succeed = true;
};

}  // namespace st::platform
