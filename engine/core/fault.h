#pragma once
// Faults that end one call into a behaviour. Game code never throws these itself: the checked
// accessors below raise them, and the engine's guarded call catches them, writes one error line
// and carries on with the frame.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace st {

class ScriptFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reference that is unset, or whose object was destroyed.
class MissingReference : public ScriptFault {
public:
    using ScriptFault::ScriptFault;
};

// An index outside a list or table.
class IndexOutOfRange : public ScriptFault {
public:
    using ScriptFault::ScriptFault;
};

[[noreturn]] void ThrowMissing(const char* label, const char* type);
[[noreturn]] void ThrowIndex(const char* label, long long index, std::size_t size);

}  // namespace st
