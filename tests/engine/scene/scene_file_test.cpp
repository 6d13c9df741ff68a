/*
 * Loads small scene documents, from JSON values or text, and checks the objects built or the error
 * text returned. Successful loads are inspected through paths, components and registered fields;
 * failing ones must give no scene and a message that says where the fault is. Prefab cases also
 * read files from the fixtures directory, so their expected values depend on those files. No test
 * runs a frame: each looks at the scene as the loader leaves it.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_file.h"
#include "tests/engine/scene/sample_components.h"

namespace st::test {
namespace {

const std::string kFixtures = std::string(ST_SOURCE_DIR) + "/tests/engine/scene/fixtures";

// The second argument names the document in messages, which is why some expected texts below start
// with "test.json:".
SceneLoadResult Load(const std::string& text) {
    return SceneLoader(kFixtures + "/prefabs").LoadText(text, "test.json");
}

// Gives every registered field of Sample a value other than its default, then reads it back
// through the registry as JSON.
TEST(SceneFileTest, EveryFieldKindRoundTrips) {
    // The values are compared as JSON, so they must have the form the getters give back: the
    // enumeration as its number (5 is Sleepy) and references as full paths. Fractions such as 2.25
    // and 0.5 are exact in binary, so storing them as float loses nothing.
    const Json fields = {
        {"iCount", -4}, {"fSpeed", 2.25}, {"isOn", true}, {"strName", "佐藤 Sato"}, {"mood", 5},
        {"size", {3, 4}}, {"offset", {1, 2, 3}}, {"tint", {0.5, 0.25, 1, 1}}, {"numbers", {1, 2, 3}},
        {"points", {{1, 0, 0}, {0, 1, 0}}}, {"weights", {0.5, 1.5, 2.5}}, {"target", "Other"},
        {"peer", "Root/Child"}, {"group", {"Other", "Root"}}};
    // nlohmann reads a brace list as an object when every item is a pair that starts with a
    // string, and as an array otherwise, so the extra braces around a single component or child
    // are needed to make a one-item array. Root refers to Other and Root/Child, which come later
    // in the document, so references have to be resolved after those objects are created.
    const Json doc = {{"format", 1},
                      {"objects",
                       {{{"name", "Root"},
                         {"position", {1, 2, 3}},
                         {"rotation", {0, 90, 0}},
                         {"components", {{{"type", "Sample"}, {"fields", fields}}}},
                         {"children", {{{"name", "Child"}, {"components", {{{"type", "Sample"}}}}}}}},
                        {{"name", "Other"}, {"tag", "Player"}, {"active", false}}}}};
    SceneLoadResult r = SceneLoader(kFixtures + "/prefabs").LoadJson(doc, "round.json");
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    GameObject* root = r.scene->FindPath("Root");
    ASSERT_NE(root, nullptr);
    auto* s = root->GetComponent<Sample>();
    ASSERT_NE(s, nullptr);
    // Goes through the input and not the registry, so a newly registered field is tested only once
    // it is added to fields above.
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* f = Registry::Get().FindField("Sample", name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->get(*s), value) << name;
    }
    // The path names an object, but a Ref<Sample> must hold that object's Sample component.
    EXPECT_EQ(s->peer.Get(), r.scene->FindPath("Root/Child")->GetComponent<Sample>());
    EXPECT_FLOAT_EQ(root->transform().eulerAngles().y, 90.0f);
    // Other was loaded inactive, and FindPath must still reach it.
    EXPECT_FALSE(r.scene->FindPath("Other")->activeSelf());
    EXPECT_EQ(r.scene->FindPath("Other")->tag(), "Player");
    // Values the file does not give keep the constructor's defaults.
    auto* child = r.scene->FindPath("Root/Child")->GetComponent<Sample>();
    EXPECT_EQ(child->iCount, 7);
    EXPECT_EQ(child->strName, "default");
}

TEST(SceneFileTest, EnumerationsByName) {
    SceneLoadResult r = Load(R"({"format":1,"objects":[{"name":"A","components":[{"type":"Sample","fields":{"mood":"Angry"}}]}]})");
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    EXPECT_EQ(r.scene->FindPath("A")->GetComponent<Sample>()->mood, Mood::Angry);
}

// One document that must fail. The expected text need only occur somewhere in the joined errors,
// so a case can pin down the location, the message or both.
struct ErrorCase {
    const char* what;
    const char* text;
    const char* expected;
};

class SceneErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// One bad value is enough to withhold the whole scene; no partly built one is handed back.
TEST_P(SceneErrorTest, FailsWholeWithALocatedMessage) {
    const ErrorCase& c = GetParam();
    SceneLoadResult r = Load(c.text);
    EXPECT_EQ(r.scene, nullptr);
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.ErrorText().find(c.expected), std::string::npos) << r.ErrorText();
}

const char* const kObj = R"({"format":1,"objects":[{"name":"Root","children":[{"name":"P","components":[{"type":"Sample","fields":)";

// A full message gives the document name, a JSON pointer, the object, the class and field, then
// the reason; a syntax error gives line and column instead. A wrong list item adds its index, so
// [1] is the second number. Some values sit just past a limit: -2147483649.0 is one below the
// smallest 32-bit integer, while 2.5 is in range but has a fraction. The format must be the
// integer 1, so 1.0 and "1" fail just as 7 does.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneErrorTest,
    ::testing::Values(
        ErrorCase{"syntax", "{\"format\":1,\n\"objects\": [,]}", "test.json:line 2, column"},
        ErrorCase{"format", R"({"format":7,"objects":[]})", "test.json:/format: format 7 is not supported (expected 1)"},
        ErrorCase{"no format", R"({"objects":[]})", "missing format version"},
        ErrorCase{"unknown class", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
                  "test.json:/objects/0/components/0/type: A: Nope: unknown class 'Nope'"},
        ErrorCase{"unknown field", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Marker","fields":{"iNope":1}}]}]})",
                  "test.json:/objects/0/components/0/fields/iNope: A: Marker.iNope: unknown field"},
        ErrorCase{"private field", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Sample","fields":{"hidden":1}}]}]})",
                  "Sample.hidden: unknown field"},
        ErrorCase{"wrong type", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Marker","fields":{"iValue":"x"}}]}]})",
                  "A: Marker.iValue: expected integer, got string"},
        ErrorCase{"wrong list item", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Sample","fields":{"numbers":[1,"x"]}}]}]})",
                  "Sample.numbers: [1]: expected integer, got string"},
        // Floats for integers: the range is checked before the conversion (1e29 was converted
        // first, which is undefined).
        ErrorCase{"huge float integer", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Marker","fields":{"iValue":1.11111e29}}]}]})",
                  "A: Marker.iValue: integer out of 32-bit range"},
        ErrorCase{"huge negative float integer", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Marker","fields":{"iValue":-2147483649.0}}]}]})",
                  "A: Marker.iValue: integer out of 32-bit range"},
        ErrorCase{"fractional integer", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Marker","fields":{"iValue":2.5}}]}]})",
                  "A: Marker.iValue: expected integer, got number"},
        // 2^32 + 1 would cut down to 1, a named value.
        ErrorCase{"enum beyond 32 bits", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Sample","fields":{"mood":4294967297}}]}]})",
                  "Sample.mood: enumeration value out of 32-bit range"},
        ErrorCase{"unknown enum", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Sample","fields":{"mood":"Happy"}}]}]})",
                  "Sample.mood: unknown enumeration name \"Happy\""},
        ErrorCase{"dangling", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Sample","fields":{"target":"Root/Nope"}}]}]})",
                  "A: Sample.target: no object at path 'Root/Nope'"},
        ErrorCase{"wrong component", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Sample","fields":{"peer":"B"}}]},{"name":"B"}]})",
                  "Sample.peer: object 'B' has no Sample component"},
        ErrorCase{"ambiguous", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Sample","fields":{"target":"R/X"}}]},
                  {"name":"R","children":[{"name":"X"},{"name":"X"}]}]})",
                  "ambiguous path 'R/X': 2 objects named 'X' under 'R'"},
        ErrorCase{"no name", R"({"format":1,"objects":[{"tag":"x"}]})", "/objects/0/name: name: an object needs a name"},
        ErrorCase{"unknown key", R"({"format":1,"objects":[{"name":"A","postion":[1,2,3]}]})", "unknown key 'postion'"},
        ErrorCase{"bad vector", R"({"format":1,"objects":[{"name":"A","position":[1,2]}]})", "A: position: expected array of 3 numbers, got array"},
        ErrorCase{"missing prefab", R"({"format":1,"objects":[{"prefab":"Nope"}]})", "cannot open"},
        ErrorCase{"prefab escape", R"({"format":1,"objects":[{"prefab":"../scenes/Small"}]})", "invalid prefab name"},
        ErrorCase{"prefab cycle", R"({"format":1,"objects":[{"prefab":"Loop"}]})", "prefabs nest deeper than 16"},
        ErrorCase{"bad override", R"({"format":1,"objects":[{"prefab":"Student","overrides":{"Head:Marker.iValue":"x"}}]})",
                  "Student/Head: Marker.iValue: expected integer, got string"},
        ErrorCase{"duplicate id", R"({"format":1,"objects":[{"name":"A","id":"x"},{"name":"B","id":"x"}]})", "duplicate id 'x'"},
        ErrorCase{"fractional format", R"({"format":1.5,"objects":[]})", "format 1.5 is not supported"},
        ErrorCase{"format as a float", R"({"format":1.0,"objects":[]})", "is not supported"},
        ErrorCase{"format as a string", R"({"format":"1","objects":[]})", "is not supported"},
        // Names a path cannot reach: it splits on "/" and moves with "." and "..".
        ErrorCase{"slash name", R"({"format":1,"objects":[{"name":"/"}]})", "/objects/0/name: name: an object name cannot hold '/'"},
        ErrorCase{"dot name", R"({"format":1,"objects":[{"name":"R","children":[{"name":"."}]}]})", "cannot be named '.' or '..'"},
        ErrorCase{"dot dot name", R"({"format":1,"objects":[{"name":".."}]})", "cannot be named '.' or '..'"},
        ErrorCase{"empty name", R"({"format":1,"objects":[{"name":""}]})", "must not be empty"},
        ErrorCase{"blank name", R"({"format":1,"objects":[{"name":" "}]})", "must not be blank"},
        ErrorCase{"control name", R"({"format":1,"objects":[{"name":"A\nB"}]})", "control characters"},
        ErrorCase{"prefab renamed to a slash", R"({"format":1,"objects":[{"prefab":"Student","name":"a/b"}]})",
                  "cannot hold '/'"}));

// Loading allows two siblings of one name (ids reach them); the scene check names each pair.
TEST(SceneFileTest, DuplicateSiblingNamesAreNamed) {
    // R occurs twice at the top level and X twice under the first R, which gives two findings; Y
    // and S are unique and add none.
    SceneLoadResult r = Load(R"({"format":1,"objects":[{"name":"R","children":[{"name":"X"},{"name":"X"},{"name":"Y"}]},
                               {"name":"R"},{"name":"S"}]})");
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    const std::vector<std::string> found = DuplicateSiblingNames(*r.scene);
    // Stops on a wrong count, because the next lines index the list. The top level is expected
    // before the objects under it.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].find("two objects named 'R' at the top level"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("two objects named 'X' under 'R'"), std::string::npos) << found[1];
    EXPECT_TRUE(DuplicateSiblingNames(*Load(R"({"format":1,"objects":[{"name":"A"},{"name":"B"}]})").scene).empty());
}

TEST(SceneFileTest, PrefabInstancesTakeOverridesAndKeepTheirOwnReferences) {
    // An override key is Class.field for the instance's root object, with a child path and a colon
    // in front for an object below it: Head:Marker.iValue sets the Marker on Head. S2 uses the
    // same prefab without overrides, so a value leaking from S1 into the shared prefab would show
    // there.
    SceneLoadResult r = Load(R"({"format":1,"objects":[
        {"prefab":"Student","name":"S1","position":[5,0,0],"overrides":{"Sample.iCount":9,"Head:Marker.iValue":4}},
        {"prefab":"Student","name":"S2","id":"second","children":[{"name":"Extra"}]},
        {"name":"Watcher","components":[{"type":"Sample","fields":{"target":"#second"}}]}]})");
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    GameObject* s1 = r.scene->FindPath("S1");
    GameObject* s2 = r.scene->FindPath("S2");
    ASSERT_TRUE(s1 && s2);
    EXPECT_EQ(s1->GetComponent<Sample>()->iCount, 9);
    EXPECT_EQ(s1->FindChild("Head")->GetComponent<Marker>()->iValue, 4);
    EXPECT_EQ(s2->GetComponent<Sample>()->iCount, 1);  // the prefab's own value
    EXPECT_EQ(s2->FindChild("Head")->GetComponent<Marker>()->iValue, 3);
    EXPECT_EQ(s1->GetComponent<Sample>()->target.Get(), s1->FindChild("Head"));  // "./Head" per instance
    // Children listed on an instance are added to the prefab's own, so S2 has both Head and Extra.
    EXPECT_NE(s2->FindChild("Extra"), nullptr);
    // The instance gives no tag, so this one comes from the prefab.
    EXPECT_EQ(s1->tag(), "Person");
    EXPECT_FLOAT_EQ(s1->transform().position().x, 5.0f);
    // "#second" finds the object by id and not by path; an id given on an instance belongs to the
    // instance's root object.
    EXPECT_EQ(r.scene->FindPath("Watcher")->GetComponent<Sample>()->target.Get(), s2);
}

}  // namespace
}  // namespace st::test
