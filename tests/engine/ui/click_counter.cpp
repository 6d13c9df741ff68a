/*
 * Registers ClickCounter's total field and its three operations under the names scene data uses.
 */
#include "tests/engine/ui/click_counter.h"

#include "engine/scene/registry.h"

namespace st::test {

ST_REGISTER(ClickCounter) {
    c.Field("total", &ClickCounter::total);
    c.Op("Add", &ClickCounter::Add);
    c.Op("Ping", &ClickCounter::Ping);
    c.Op("Fail", &ClickCounter::Fail);
}

}  // namespace st::test
