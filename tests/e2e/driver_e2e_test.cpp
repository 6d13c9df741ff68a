#include <gtest/gtest.h>

#include "tests/e2e/driver_process.h"

namespace st::e2e {
namespace {

using nlohmann::json;

TEST(DriverE2E, LoadsFindsGetsSetsCallsAndSteps) {
    DriverProcess p;
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.Request({{"cmd", "load"}, {"scene", "DriverTest"}})["ok"], true);

    json objects = p.Request({{"cmd", "objects"}, {"component", "NavAgent"}});
    EXPECT_EQ(objects["paths"], json::array({"Root/Walker", "Hidden"}));

    json found = p.Request({{"cmd", "find"}, {"path", "Root/Walker"}});
    EXPECT_EQ(found["active"], true);
    EXPECT_EQ(found["components"], json::array({"NavAgent", "Animator"}));
    EXPECT_EQ(p.Request({{"cmd", "find"}, {"path", "Hidden"}})["active"], false);

    EXPECT_EQ(p.Request({{"cmd", "get"}, {"path", "Root/Walker"}, {"component", "NavAgent"}, {"field", "speed"}})["value"], 2.0);
    EXPECT_EQ(p.Request({{"cmd", "set"}, {"path", "Root/Walker"}, {"component", "NavAgent"}, {"field", "speed"}, {"value", 4}})["ok"], true);
    EXPECT_EQ(p.Request({{"cmd", "call"}, {"path", "Root/Walker"}, {"component", "Animator"}, {"op", "Play"}, {"args", {"Walk"}}})["result"], true);
    EXPECT_EQ(p.Request({{"cmd", "call"}, {"path", "Root/Walker"}, {"component", "Animator"}, {"op", "Play"}, {"args", {"Fly"}}})["result"], false);

    json step = p.Request({{"cmd", "step"}, {"frames", 60}});
    EXPECT_EQ(step["ok"], true);
    EXPECT_EQ(step["frame"], 60);
    EXPECT_NEAR(step["time"].get<double>(), 1.0, 1e-4);
    json adv = p.Request({{"cmd", "advance"}, {"seconds", 2}});
    EXPECT_EQ(adv["frame"], 180);

    json log = p.Request({{"cmd", "log"}, {"since", 0}});
    bool warned = false;
    for (const auto& line : log["lines"])
        if (line["text"].get<std::string>().find("no state \"Fly\"") != std::string::npos) warned = true;
    EXPECT_TRUE(warned);
    EXPECT_EQ(p.Request({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(p.Finish(), 0);
}

struct BadRequest {
    const char* line;
    const char* error;
};

TEST(DriverE2E, EveryBadRequestGetsAnErrorAndTheDriverGoesOn) {
    const BadRequest cases[] = {
        {"not json", "request is not valid JSON"},
        {"[1,2]", "request must be a JSON object"},
        {R"({"x":1})", "missing \"cmd\""},
        {R"({"cmd":"fly"})", "unknown command 'fly'"},
        {R"({"cmd":"load","scene":"NoSuchScene"})", "did not load"},
        {R"({"cmd":"load","scene":"../../etc/passwd"})", "invalid scene name"},
        {R"({"cmd":"step","frames":"ten"})", "\"frames\" must be an integer"},
        {R"({"cmd":"step","frames":-1})", "frames must be between"},
        {R"({"cmd":"step","frames":99999999999})", "frames must be between"},
        {R"({"cmd":"find","path":"Nope"})", "no object at path 'Nope'"},
        {R"({"cmd":"get","path":"Root/Walker","component":"Person","field":"iNo"})", "has no Person component"},
        {R"({"cmd":"get","path":"Root/Walker","component":"NavAgent","field":"nope"})", "NavAgent has no field 'nope'"},
        {R"({"cmd":"set","path":"Root/Walker","component":"NavAgent","field":"speed","value":"fast"})",
         "NavAgent.speed: expected number, got string"},
        {R"({"cmd":"call","path":"Root/Walker","component":"Animator","op":"Play","args":[]})", "takes one argument"},
        {R"({"cmd":"call","path":"Root/Walker","component":"Animator","op":"Explode"})", "has no operation 'Explode'"},
        {R"({"cmd":"ad_outcome","service":"c","load":"fill"})", "\"service\" must be"},
        {R"({"cmd":"ad_outcome","service":"a","load":"plenty"})", "unknown load outcome 'plenty'"},
        {R"({"cmd":"ad_press","control":"skip"})", "not offered now"},
    };
    DriverProcess p;
    ASSERT_TRUE(p.started());
    ASSERT_EQ(p.Request({{"cmd", "load"}, {"scene", "DriverTest"}})["ok"], true);
    for (const BadRequest& c : cases) {
        json reply = p.RequestRaw(c.line);
        EXPECT_EQ(reply["ok"], false) << c.line;
        EXPECT_NE(reply["error"].get<std::string>().find(c.error), std::string::npos) << c.line << " -> " << reply;
    }
    EXPECT_EQ(p.Request({{"cmd", "step"}, {"frames", 1}})["ok"], true);  // still alive
    EXPECT_EQ(p.Finish(), 0);  // end of input ends the driver cleanly
}

}  // namespace
}  // namespace st::e2e
