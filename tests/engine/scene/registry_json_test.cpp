// The registry as data: classes with their fields' types, defaults and enumeration names,
// operations, and the registered tables, with floats as they were written.
#include <gtest/gtest.h>

#include "engine/scene/registry_json.h"
#include "tests/engine/scene/sample_components.h"

namespace st::test {

// Widened to a double, 4.1f is no longer exactly 4.1 and would print with a long tail of digits;
// the table test relies on this entry to show that it is written short.
ST_REGISTER_TABLE(SampleTable, "sampleTable") { return Json::array({4.1f, 0.25f, 3}); }

namespace {

// The result points into `all`, so the caller must keep that document alive. An unknown name
// throws, which GoogleTest reports as a failure of the test; FieldNamed works the same way.
const Json& ClassNamed(const Json& all, const std::string& name) {
    for (const Json& c : all["classes"])
        if (c["name"] == name) return c;
    throw std::runtime_error("no class " + name);
}

const Json& FieldNamed(const Json& cls, const std::string& name) {
    for (const Json& f : cls["fields"])
        if (f["name"] == name) return f;
    throw std::runtime_error("no field " + name);
}

TEST(RegistryJson, DescribesFieldsWithTypeDefaultAndEnumerationAndTheOperations) {
    const Json all = RegistryJson(Registry::Get());
    EXPECT_EQ(all["format"], 1);
    const Json& sample = ClassNamed(all, "Sample");
    EXPECT_EQ(sample["base"], nullptr);
    EXPECT_TRUE(sample["creatable"]);
    struct Case {
        const char* field;
        const char* type;
        Json value;
    };
    // The enumeration's default is written as its number, although the type text says that a name
    // is accepted too.
    const Case cases[] = {
        {"iCount", "integer", 7},
        {"fSpeed", "number", 1.5},
        {"strName", "string", "default"},
        {"size", "array of 2 numbers", Json::array({1.0, 2.0})},
        {"target", "object path or null", nullptr},
        {"mood", "enumeration value or name", 0},
    };
    for (const Case& c : cases) {
        const Json& f = FieldNamed(sample, c.field);
        EXPECT_EQ(f["type"], c.type) << c.field;
        EXPECT_EQ(f["default"], c.value) << c.field;
    }
    // Each name carries its own value because values may have gaps: Sleepy is 5, not 2.
    EXPECT_EQ(FieldNamed(sample, "mood")["enumeration"],
              Json::parse(R"([{"name":"Calm","value":0},{"name":"Angry","value":1},{"name":"Sleepy","value":5}])"));
    // Other fields leave the key out altogether instead of holding null.
    EXPECT_FALSE(FieldNamed(sample, "iCount").contains("enumeration"));
    EXPECT_EQ(sample["fields"].size(), Registry::Get().Find("Sample")->fields.size());  // every field, none hidden

    const Json* twice = nullptr;
    for (const Json& op : sample["operations"])
        if (op["name"] == "Twice") twice = &op;
    ASSERT_NE(twice, nullptr);
    // Comparing the whole object means that an extra or missing key fails too, not just a wrong
    // value.
    EXPECT_EQ(*twice, Json::parse(R"({"name":"Twice","arity":1,"argument":"number","result":true})"));
}

TEST(RegistryJson, TablesKeepTheFloatsAsWritten) {
    const Json tables = TablesJson(Registry::Get());
    EXPECT_EQ(tables["tables"]["sampleTable"].dump(), "[4.1,0.25,3]");
    // The full registry document carries the same tables, shortened in the same way.
    EXPECT_EQ(RegistryJson(Registry::Get())["tables"]["sampleTable"], tables["tables"]["sampleTable"]);

    // Only numbers that are exactly a 32-bit float are shortened; doubles stay as they are.
    Json mixed = {{"f", double(-6.837548f)}, {"d", 0.1}, {"n", {double(1e-7f), 12}}};
    // Works in place and reaches into nested arrays. The double 0.1 differs from the nearest
    // 32-bit float, so it is left alone, while -6.837548f widened to a double converts back
    // exactly and gets its short form.
    ShortestFloats(mixed);
    EXPECT_EQ(mixed.dump(), R"({"d":0.1,"f":-6.837548,"n":[1e-07,12]})");
}

}  // namespace
}  // namespace st::test
