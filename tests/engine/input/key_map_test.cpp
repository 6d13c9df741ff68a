/*
 * Checks how ParseKeyMap turns a table of names and binding texts into a KeyMap. One test parses
 * the default table and looks its rows up by name; the parameterised one feeds in faulty tables
 * and looks for the expected text in the error. A parse gives a whole map or none, so one faulty
 * row discards the good ones beside it.
 */
#include "engine/input/key_map.h"

#include <gtest/gtest.h>

namespace st {
namespace {

TEST(KeyMap, DefaultTableParsesWithTheDocumentedBindings) {
    std::string error;
    const auto map = ParseKeyMap(DefaultKeyMapTable(), &error);
    ASSERT_TRUE(map) << error;
    const AxisBinding* horizontal = map->Find("Horizontal");
    // Find returns a pointer, null for an unknown name, so this stops the test before the lines
    // below follow it.
    ASSERT_TRUE(horizontal);
    // The comparison covers the order of the keys, not just which ones are bound.
    EXPECT_EQ(horizontal->negative, (std::vector<Key>{Key::A, Key::Left}));
    EXPECT_EQ(horizontal->positive, (std::vector<Key>{Key::D, Key::Right}));
    ASSERT_TRUE(map->Find("Vertical"));
    EXPECT_EQ(map->Find("Vertical")->positive, (std::vector<Key>{Key::W, Key::Up}));
    ASSERT_TRUE(map->Find("Fire1"));
    EXPECT_EQ(map->Find("Fire1")->positive, (std::vector<Key>{Key::Mouse0, Key::LeftControl}));
    ASSERT_TRUE(map->Find("Mouse X"));
    // Mouse movement is marked by the source of the binding, not by a key in its lists.
    EXPECT_EQ(map->Find("Mouse X")->source, AxisSource::MouseX);
    EXPECT_EQ(map->Find("Mouse Y")->source, AxisSource::MouseY);
    ASSERT_TRUE(map->Find("Mouse ScrollWheel"));
    EXPECT_EQ(map->Find("Mouse ScrollWheel")->source, AxisSource::MouseWheel);
    ASSERT_TRUE(map->Find("Orbit"));
    EXPECT_EQ(map->Find("Orbit")->positive, (std::vector<Key>{Key::Mouse1}));
    EXPECT_EQ(map->Find("Jump")->positive, (std::vector<Key>{Key::Space}));
    EXPECT_EQ(map->Find("Run")->positive, (std::vector<Key>{Key::LeftShift}));
    EXPECT_EQ(map->Find("jump"), nullptr);  // names are case-sensitive
}

struct BadRow {
    const char* name;
    KeyMapTable table;
    const char* mentioned;  // the error names this
    friend void PrintTo(const BadRow& c, std::ostream* os) { *os << c.name; }
};

class KeyMapErrors : public ::testing::TestWithParam<BadRow> {};

TEST_P(KeyMapErrors, RefuseTheWholeTableNamingTheProblem) {
    std::string error;
    EXPECT_FALSE(ParseKeyMap(GetParam().table, &error));
    EXPECT_NE(error.find(GetParam().mentioned), std::string::npos) << error;
}

// The first table has a good Jump row before the bad one and is still refused. In "Mouse0, " what
// follows the comma counts as a binding of its own, an empty one.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyMapErrors,
    ::testing::Values(BadRow{"unknown_key", {{"Jump", "Space"}, {"Turn", "Q/Hyper"}}, "Hyper"},
                      BadRow{"empty_binding", {{"Jump", ""}}, "Jump"},
                      BadRow{"empty_alternative", {{"Fire1", "Mouse0, "}}, "empty binding"},
                      BadRow{"three_keys_in_a_pair", {{"Turn", "Q/E/R"}}, "Q/E/R"},
                      BadRow{"mouse_mixed_with_keys", {{"Look", "MouseX, A"}}, "MouseX"},
                      BadRow{"wheel_mixed_with_keys", {{"Zoom", "Q/E, MouseWheel"}}, "MouseWheel"},
                      BadRow{"repeated_name", {{"Jump", "Space"}, {"Jump", "Return"}}, "twice"},
                      BadRow{"nameless_row", {{"", "Space"}}, "without a name"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace st
