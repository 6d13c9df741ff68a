// The settings file's parser and checks, with any text.
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "tests/fuzz/fuzz_entry.h"

ST_FUZZ_TARGET(settings) {
    static const bool quiet = (st::Log::SetStderr(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    st::platform::ParseSettings(text, "fuzz");
    return 0;
}
