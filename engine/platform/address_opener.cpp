/*
 * Runs CheckWebAddress first, so a refused address never reaches the opener; it is escaped for the
 * warning and the caller gets false.
 */
#include "engine/platform/address_opener.h"

#include "engine/core/log.h"
#include "engine/platform/web_address.h"

namespace st::platform {

bool OpenWebAddress(AddressOpener& opener, std::string_view address) {
    const WebAddressCheck check = CheckWebAddress(address);
    if (!check.ok) {
        Log::Warning("open address: refused '" + EscapeForLog(address) + "': " + check.reason);
        return false;
    }
    return opener.Open(std::string(address));
}

}  // namespace st::platform
