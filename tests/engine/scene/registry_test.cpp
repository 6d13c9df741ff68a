/*
 * Checks calling component operations by name with JSON arguments, delayed calls resolved through
 * the registry, and lookups of classes and fields. The Sample component records what ran in calls,
 * iCount and last, and the tests read those afterwards. Registrations are shared by the whole
 * program, while tests that need objects build their own Engine.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/scene/registry.h"
#include "tests/engine/scene/sample_components.h"

namespace st::test {
namespace {

TEST(RegistryTest, OperationsTakeNoneOrOneArgumentAndReturnResults) {
    Engine engine;
    GameObject& o = engine.scene().CreateObject("o");
    GameObject& other = engine.scene().CreateObject("other");
    auto& s = o.AddComponent<Sample>();
    const Registry& reg = Registry::Get();
    SceneRefs refs(engine.scene());
    // Follow takes a GameObject*, so the call needs this context to turn the text "other" into an
    // object of the scene.
    SetContext ctx{&refs, &o};

    // Poke returns void, which the caller sees as JSON null.
    EXPECT_EQ(reg.Call(s, "Poke", Json::array(), ctx), nullptr);
    EXPECT_EQ(s.calls, 1);
    reg.Call(s, "SetCount", {12}, ctx);
    EXPECT_EQ(s.iCount, 12);
    reg.Call(s, "Rename", {"やまだ"}, ctx);
    EXPECT_EQ(s.last, "やまだ");
    EXPECT_FLOAT_EQ(reg.Call(s, "Twice", {1.25}, ctx).get<float>(), 2.5f);
    EXPECT_EQ(reg.Call(s, "Describe", Json::array(), ctx), "default:12");
    reg.Call(s, "Follow", {"other"}, ctx);
    EXPECT_EQ(s.last, "other");
    (void)other;

    EXPECT_THROW(reg.Call(s, "Nope", Json::array(), ctx), FieldError);
    EXPECT_THROW(reg.Call(s, "SetCount", Json::array(), ctx), FieldError);
    EXPECT_THROW(reg.Call(s, "SetCount", {"x"}, ctx), FieldError);
    EXPECT_THROW(reg.Call(s, "Poke", {1}, ctx), FieldError);
}

TEST(RegistryTest, DelayedCallsResolveOperationsByName) {
    Engine engine(EngineConfig{true});
    engine.SetOperationInvoker(&Registry::InvokeByName);
    auto& s = engine.scene().CreateObject("o").AddComponent<Sample>();
    s.Invoke("Poke", 0.05f);
    // The delay of 0.05 must run out within five ticks; a count of exactly one shows the call does
    // not repeat.
    for (int i = 0; i < 5; ++i) engine.Tick();
    EXPECT_EQ(s.calls, 1);
}

// gtest evaluates the failure message only on failure, so front() is not reached on an empty list.
TEST(RegistryTest, EveryClassNameIsRegisteredOnce) {
    // This program links every registering library, so a name used twice shows here.
    EXPECT_TRUE(Registry::Get().Duplicates().empty()) << Registry::Get().Duplicates().front();
}

TEST(RegistryTest, UnregisteredFieldsAreNotSettable) {
    EXPECT_EQ(Registry::Get().FindField("Sample", "hidden"), nullptr);
    EXPECT_NE(Registry::Get().FindField("Sample", "iCount"), nullptr);
    EXPECT_EQ(Registry::Get().Create("NoSuchClass"), nullptr);
}

}  // namespace
}  // namespace st::test
