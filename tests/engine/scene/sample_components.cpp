/*
 * Ties the names used in scene data and by-name calls to the members of the two test components,
 * Sample with many kinds of field and Marker with a single integer.
 */
#include "tests/engine/scene/sample_components.h"

#include "engine/scene/registry.h"

namespace st::test {

// The values follow Mood, which has a gap: 5 is Sleepy, and 2 to 4 have no name.
constexpr EnumName kMoodNames[] = {{0, "Calm"}, {1, "Angry"}, {5, "Sleepy"}};

}  // namespace st::test

// Used at global scope, so the namespace is closed above and the names are qualified.
ST_ENUM_NAMES(st::test::Mood, st::test::kMoodNames);

namespace st::test {

// Leaves out hidden, calls and last, so scene data cannot set them.
ST_REGISTER(Sample) {
    c.Field("iCount", &Sample::iCount);
    c.Field("fSpeed", &Sample::fSpeed);
    c.Field("isOn", &Sample::isOn);
    c.Field("strName", &Sample::strName);
    c.Field("mood", &Sample::mood);
    c.Field("size", &Sample::size);
    c.Field("offset", &Sample::offset);
    c.Field("tint", &Sample::tint);
    c.Field("numbers", &Sample::numbers);
    c.Field("points", &Sample::points);
    c.Field("weights", &Sample::weights);
    c.Field("target", &Sample::target);
    c.Field("peer", &Sample::peer);
    c.Field("group", &Sample::group);
    c.Op("Poke", &Sample::Poke);
    c.Op("SetCount", &Sample::SetCount);
    c.Op("Rename", &Sample::Rename);
    c.Op("Twice", &Sample::Twice);
    c.Op("Describe", &Sample::Describe);
    c.Op("Follow", &Sample::Follow);
}

ST_REGISTER(Marker) { c.Field("iValue", &Marker::iValue); }

}  // namespace st::test
