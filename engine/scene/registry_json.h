#pragma once
// The registry as data, for tools: every class with its base, fields (name, type, default value,
// the names of an enumeration's values) and operations, and the registered data tables. Numbers
// that are 32-bit floats are written with the fewest digits that read back as the same float
// (4.1, not 4.099999904632568), as they were written in the sources.
#include "engine/scene/registry.h"

namespace st {

// {"format": 1, "classes": [...], "tables": {...}}; classes by name, fields in declared order.
Json RegistryJson(const Registry& registry);
// {"format": 1, "tables": {...}}.
Json TablesJson(const Registry& registry);

// Replaces every floating-point number of `value` that is exactly a 32-bit float by the
// shortest decimal that reads back as that float.
void ShortestFloats(Json& value);

}  // namespace st
