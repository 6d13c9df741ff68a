// Scene text goes through RapidJSON, documents given as nlohmann values do not: both must load
// alike, and text that does not parse must fail with a located message that reads as UTF-8.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/engine.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_file.h"
#include "tests/engine/scene/sample_components.h"

namespace st::test {
namespace {

const SceneLoader kLoader(std::string(ST_SOURCE_DIR) + "/tests/engine/scene/fixtures/prefabs");

// std::to_string writes six decimals, so smaller differences between two transforms do not show in
// the digest.
std::string VecText(const Vec3& v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
}

// Errors, then every object with its transform and every registered field of its components.
std::string Digest(const SceneLoadResult& r) {
    // Without a scene the digest is the errors and a marker, so failed loads can be compared too.
    std::string out = r.ErrorText();
    if (!r.scene) return out + "no scene\n";
    out += "scene " + r.scene->name() + "\n";
    for (const auto& o : r.scene->objects()) {
        out += o->Path() + " tag=" + o->tag() + " active=" + std::to_string(o->activeSelf()) +
               " p=" + VecText(o->transform().localPosition()) + " r=" + VecText(o->transform().localEulerAngles()) +
               " s=" + VecText(o->transform().localScale()) + "\n";
        for (const auto& c : o->components()) {
            out += std::string("  ") + c->TypeName() + " enabled=" + std::to_string(c->enabled()) + "\n";
            // Two loads build separate objects, so reference fields are compared in their JSON
            // form and not by address.
            for (const FieldInfo* f : Registry::Get().Fields(c->TypeName()))
                out += "    " + f->name + "=" + f->get(*c).dump() + "\n";
        }
    }
    // Copying into a std::map sorts the ids, so the order in which the result holds them cannot
    // make two digests differ. The range-for keeps the temporary map alive for the loop.
    for (const auto& [id, o] : std::map(r.ids.begin(), r.ids.end())) out += "#" + id + " " + o->Path() + "\n";
    return out;
}

struct TextCase {
    const char* what;
    const char* text;
};

// gtest finds this by argument-dependent lookup and prints the label in place of the struct's raw
// bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

class TextMatchesJsonTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextMatchesJsonTest, SameSceneAndSameErrors) {
    const std::string text = GetParam().text;
    // Json::parse throws on malformed text, so these cases must be well-formed JSON even where
    // they are bad scenes. Whether a case loads or fails does not matter here, as long as both
    // routes agree.
    const Json doc = Json::parse(text);
    EXPECT_EQ(Digest(kLoader.LoadText(text, "t.json")), Digest(kLoader.LoadJson(doc, "t.json")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextMatchesJsonTest,
    ::testing::Values(
        TextCase{"repeated keys", R"({"format":1,"objects":[{"name":"A","tag":"x","name":"B","tag":"Player",
                 "components":[{"type":"Marker","type":"Sample","fields":{"iCount":"bad","iCount":3}}]}]})"},
        TextCase{"keys out of order, several errors", R"({"zeta":1,"objects":[{"z":1,"name":"A","a~b/c":2,
                 "components":[{"q":1,"type":"Sample","fields":{"fSpeed":"x","iNope":1,"mood":"Happy"}}]}],"format":1})"},
        TextCase{"numbers", R"({"format":1,"objects":[{"name":"A","position":[-0,1e2,0.1],"scale":2,
                 "rotation":[123456789012345678901234567890,-9223372036854775808,18446744073709551615],
                 "components":[{"type":"Sample","fields":{"iCount":7.0,"fSpeed":0.30000000000000004,
                 "weights":[1e-300,-0.0,4.9e-324],"numbers":[2147483647,-2147483648]}}]}]})"},
        TextCase{"integer out of range", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Sample","fields":{"iCount":2147483648}}]}]})"},
        TextCase{"escapes", R"({"format":1,"name":"\u751f\u5f92 \ud83d\ude00","objects":[{"name":"a\/b\"\\\n\u0000",
                 "components":[{"type":"Sample","fields":{"strName":"\t\u00e9"}}]}]})"},
        TextCase{"references", R"({"format":1,"objects":[
                 {"name":"Root","id":"root","children":[{"name":"Child","components":[{"type":"Sample"}]}]},
                 {"name":"A","components":[{"type":"Sample","fields":{"target":"Root/Child","peer":"Root/Child",
                   "group":["#root",{"id":"root"},{"path":"Root"},"Root/Child","Root/Child"]}}],
                  "children":[{"name":"B","components":[{"type":"Sample","fields":{"target":"../../Root","peer":".."}}]}]},
                 {"name":"C","components":[{"type":"Sample","fields":{"target":"Root/Child"}}]}]})"},
        TextCase{"the same bad reference twice", R"({"format":1,"objects":[{"name":"A","components":[{"type":"Sample","fields":{"target":"Nope"}}]},
                 {"name":"B","components":[{"type":"Sample","fields":{"target":"Nope","peer":"#none"}}]}]})"},
        TextCase{"prefab instances", R"({"format":1,"objects":[{"prefab":"Student","name":"S1","overrides":{"Sample.iCount":9,"Head:Marker.iValue":4,"Sample.iCount":8}},
                 {"prefab":"Unsorted","scale":[1,2,3]},{"prefab":"Loop"},{"prefab":"Student","overrides":{"Nope:Marker.iValue":1,"Marker":2}}]})"},
        TextCase{"wrong kinds", R"({"format":1.0,"name":"S","objects":[{"name":"A","components":{},"children":3},
                 {"name":"B","components":[2,{"fields":{}},{"type":"Sample","fields":[],"enabled":1}]},{"name":5},7,
                 {"name":"C","tag":1,"active":"no","position":"x","id":2,"overrides":{}}]})"},
        TextCase{"format as a string", R"({"format":"1","objects":[]})"},
        TextCase{"not an object", R"([1,2])"}));

TEST(SceneTextTest, ARepeatedKeyKeepsItsLastValue) {
    // The first iCount is text, which an integer field refuses; the load succeeds because the last
    // value alone counts.
    const SceneLoadResult r = kLoader.LoadText(R"({"format":1,"objects":[{"name":"A","tag":"x","name":"B","tag":"Player",
        "components":[{"type":"Sample","fields":{"iCount":"bad","iCount":3}}]},{"prefab":"Unsorted"}]})", "t.json");
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    const GameObject* b = r.scene->FindPath("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tag(), "Player");
    EXPECT_EQ(b->GetComponent<Sample>()->iCount, 3);
    // The prefab file starts with a byte order mark and repeats keys too.
    const GameObject* u = r.scene->FindPath("Unsorted");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->tag(), "Last");
    EXPECT_EQ(u->GetComponent<Sample>()->iCount, 4);
}

TEST(SceneTextTest, ErrorsFollowKeyOrderWhateverTheFileOrder) {
    // The keys are out of order on purpose: z stands before a~b/c, and fSpeed before a.
    const SceneLoadResult r = kLoader.LoadText(R"({"zeta":1,"format":1,"objects":[{"z":1,"name":"A","a~b/c":2,
        "components":[{"q":1,"type":"Sample","fields":{"fSpeed":"x","a":1}}]}]})", "t.json");
    // An object's own unknown keys come first, in sorted order, then those of its components and
    // their fields. The location is a JSON pointer, in which ~ is written ~0 and / is written ~1,
    // so the key a~b/c appears there as a~0b~1c but unchanged in the message.
    EXPECT_EQ(r.ErrorText(),
              "t.json:/zeta: unknown key 'zeta'\n"
              "t.json:/objects/0/a~0b~1c: unknown key 'a~b/c'\n"
              "t.json:/objects/0/z: unknown key 'z'\n"
              "t.json:/objects/0/components/0/q: A: Sample: unknown key 'q'\n"
              "t.json:/objects/0/components/0/fields/a: A: Sample.a: unknown field\n"
              "t.json:/objects/0/components/0/fields/fSpeed: A: Sample.fSpeed: expected number, got string\n");
}

// Text that does not parse, with the exact errors it must give, closing line break included.
struct ParseCase {
    const char* what;
    std::string text;
    const char* expected;  // the whole error text
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.what; }

class SceneParseErrorTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SceneParseErrorTest, FailsWithTheParsersMessageAtItsPlace) {
    SceneLoadResult r;
    // A parse failure must come back in the result, so an escaping exception fails the test.
    ASSERT_NO_THROW(r = kLoader.LoadText(GetParam().text, "t.json"));
    EXPECT_EQ(r.scene, nullptr);
    EXPECT_EQ(r.ErrorText(), GetParam().expected);
}

// Columns count bytes from 1 and mark where the text stops being acceptable. In the trailing comma
// case the ] is byte 26. In the invalid UTF-8 case x is byte 33, C3 is byte 34, and the ( that
// cannot follow it is byte 35. In the encoded surrogate case ED is byte 33 and A0, which may not
// follow it, is byte 34. The number overflow differs: column 48 is where 1e400 begins, since the
// number is judged as a whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneParseErrorTest,
    ::testing::Values(
        ParseCase{"trailing comma", R"({"format":1,"objects":[1,]})",
                  "t.json:line 1, column 26: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal\n"},
        ParseCase{"second line", "{\"format\":1,\n  \"objects\":[}",
                  "t.json:line 2, column 14: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal\n"},
        ParseCase{"lone low surrogate", R"({"format":1,"objects":[{"name":"\udc00"}]})",
                  "t.json:line 1, column 38: syntax error while parsing value - invalid string: surrogate U+DC00..U+DFFF "
                  "must follow U+D800..U+DBFF; last read: '\"\\udc00'\n"},
        // The bytes the parser quotes are not UTF-8; the message spells them out.
        ParseCase{"invalid UTF-8", "{\"format\":1,\"objects\":[{\"name\":\"x\xC3(\"}]}",
                  "t.json:line 1, column 35: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; "
                  "last read: '\"x\\xC3('\n"},
        ParseCase{"encoded surrogate", "{\"format\":1,\"objects\":[{\"name\":\"\xED\xA0\x80\"}]}",
                  "t.json:line 1, column 34: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; "
                  "last read: '\"\\xED\\xA0'\n"},
        ParseCase{"number overflow", R"({"format":1,"objects":[{"name":"A","position":[1e400,0,0]}]})",
                  "t.json:line 1, column 48: number overflow parsing '1e400'\n"},
        ParseCase{"empty", "", "t.json:line 1, column 1: syntax error while parsing value - unexpected end of input; "
                               "expected '[', '{', or a literal\n"}));

TEST(SceneTextTest, ALeadingByteOrderMarkIsSkipped) {
    // EF BB BF is the UTF-8 byte order mark. JSON grammar has no place for it, so it must be
    // passed over before the first brace.
    const SceneLoadResult r = kLoader.LoadText("\xEF\xBB\xBF{\"format\":1,\"objects\":[{\"name\":\"A\"}]}", "t.json");
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    EXPECT_NE(r.scene->FindPath("A"), nullptr);
}

TEST(SceneTextTest, ADeeplyNestedValueFailsLikeAnyWrongValue) {
    constexpr int kDepth = 30000;  // far beyond what recursion on the thread's stack survives
    const std::string text = R"({"format":1,"objects":[{"name":"A","components":[{"type":"Sample","fields":{"iCount":)" +
                             std::string(kDepth, '[') + std::string(kDepth, ']') + "}}]}]}";
    // Depth plays no part in the message: the outermost bracket already shows an array where an
    // integer belongs.
    const std::string expected = "t.json:/objects/0/components/0/fields/iCount: A: Sample.iCount: expected integer, got array\n";
    EXPECT_EQ(kLoader.LoadText(text, "t.json").ErrorText(), expected);
    // The value built beforehand must give the same text, so this route has to cope with the depth
    // as well.
    EXPECT_EQ(kLoader.LoadJson(Json::parse(text), "t.json").ErrorText(), expected);
}

// A chain of `count` objects, each the only child of the one before.
std::string Chain(int count) {
    // Opens count - 1 parents, writes one innermost object without children, then closes the
    // parents. Chain(2) gives one n holding another n, and Chain(1) a single object.
    std::string text = R"({"format":1,"objects":[)";
    for (int i = 1; i < count; ++i) text += R"({"name":"n","children":[)";
    text += R"({"name":"n"})";
    for (int i = 1; i < count; ++i) text += "]}";
    return text + "]}";
}

TEST(SceneTextTest, HierarchiesDeeperThanTheLimitFail) {
    // The top level and 256 levels below it.
    const SceneLoadResult deepest = kLoader.LoadText(Chain(257), "t.json");
    ASSERT_TRUE(deepest.ok()) << deepest.ErrorText();
    EXPECT_EQ(deepest.scene->objects().size(), 257u);

    // One object more than the limit allows: the last one lies 257 levels below the top.
    const std::string text = Chain(258);
    const SceneLoadResult r = kLoader.LoadText(text, "t.json");
    EXPECT_EQ(r.scene, nullptr);
    // Exactly one error is expected, tied to the children key and not repeated for the levels
    // above.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].message, "objects nest deeper than 256 levels");
    EXPECT_EQ(r.errors[0].field, "children");
    EXPECT_EQ(r.ErrorText(), kLoader.LoadJson(Json::parse(text), "t.json").ErrorText());
}

}  // namespace
}  // namespace st::test
