/*
 * Drives the built program over its JSON line protocol and checks the replies, with a fresh
 * process for each test so that no scene or log carries over. The tests cover the everyday
 * commands, a run of bad requests sent to a single process, placing objects in world and local
 * space, and a stop signal. Each test loads DriverTest before it does anything else, because paths
 * such as Root/Walker are looked up in the loaded scene.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "tests/e2e/driver_process.h"

namespace st::e2e {
namespace {

using nlohmann::json;

TEST(DriverE2E, LoadsFindsGetsSetsCallsAndSteps) {
    DriverProcess p;
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.Request({{"cmd", "load"}, {"scene", "DriverTest"}})["ok"], true);

    // The inactive object Hidden is listed as well, and comparing whole arrays also fixes the
    // order of the paths.
    json objects = p.Request({{"cmd", "objects"}, {"component", "NavAgent"}});
    EXPECT_EQ(objects["paths"], json::array({"Root/Walker", "Hidden"}));

    json found = p.Request({{"cmd", "find"}, {"path", "Root/Walker"}});
    EXPECT_EQ(found["active"], true);
    EXPECT_EQ(found["components"], json::array({"NavAgent", "Animator"}));
    EXPECT_EQ(p.Request({{"cmd", "find"}, {"path", "Hidden"}})["active"], false);

    EXPECT_EQ(p.Request({{"cmd", "get"}, {"path", "Root/Walker"}, {"component", "NavAgent"}, {"field", "speed"}})["value"], 2.0);
    // The 4 goes out as a JSON integer although the field reads as 2.0 above, so this also covers
    // a whole number given to a number field.
    EXPECT_EQ(p.Request({{"cmd", "set"}, {"path", "Root/Walker"}, {"component", "NavAgent"}, {"field", "speed"}, {"value", 4}})["ok"], true);
    EXPECT_EQ(p.Request({{"cmd", "call"}, {"path", "Root/Walker"}, {"component", "Animator"}, {"op", "Play"}, {"args", {"Walk"}}})["result"], true);
    // Playing a state the Animator lacks gives the result false and leaves the warning that the
    // log check below looks for.
    EXPECT_EQ(p.Request({{"cmd", "call"}, {"path", "Root/Walker"}, {"component", "Animator"}, {"op", "Play"}, {"args", {"Fly"}}})["result"], false);

    json step = p.Request({{"cmd", "step"}, {"frames", 60}});
    EXPECT_EQ(step["ok"], true);
    // Sixty frames make one second, so a frame lasts 1/60 s. Advancing two seconds then adds 120
    // frames, and 60 + 120 gives the 180 expected below.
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

// A raw request line and a fragment that its error text must contain. The line is a std::string
// because some cases are built at run time.
struct BadRequest {
    std::string line;
    const char* error;
};

// args nested 450,000 deep: a 900 KB line, under the line limit.
std::string DeeplyNestedCall() {
    // The brackets balance, so the line is well-formed JSON and its depth is what gets it refused.
    const std::size_t depth = 450000;
    return R"({"cmd":"call","path":"Root/Walker","component":"Animator","op":"Play","args":)" +
           std::string(depth, '[') + std::string(depth, ']') + "}";
}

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
        {DeeplyNestedCall(), "request nests deeper than 64 levels"},
        {R"({"cmd":"find","path":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
         "nests deeper"},
        {"   \t ", "empty request"},
        {"", "empty request"},
        {R"({"cmd":"load","scene":"DriverTest\u0000../x"})", "no NUL character"},
        {R"({"cmd":"find","path":"A\nB\u001b[2J\u0000C"})", R"(no object at path 'A\x0aB\x1b[2J\x00C')"},
        {R"({"cmd":"find","path":")" + std::string(100000, 'n') + R"("})", "no object at path 'nnnn"},
        {R"({"cmd":"load","scene":"Forged\n[error] a forged line )" + std::string(100000, 'x') + R"("})",
         "did not load"},
    };
    // One process takes all the cases in order, so each reply also shows that the driver survived
    // the request before it.
    DriverProcess p;
    ASSERT_TRUE(p.started());
    ASSERT_EQ(p.Request({{"cmd", "load"}, {"scene", "DriverTest"}})["ok"], true);
    for (const BadRequest& c : cases) {
        // Sent raw because several cases are not JSON at all and could not pass through Request.
        json reply = p.RequestRaw(c.line);
        // Failure messages quote only the first 200 characters, as the deeply nested case alone is
        // about 900 KB.
        EXPECT_EQ(reply["ok"], false) << c.line.substr(0, 200);
        const std::string error = reply["error"].get<std::string>();
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line.substr(0, 200) << " -> " << error.substr(0, 400);
        EXPECT_LT(error.size(), 2500u) << "untrusted text is shortened";
    }
    // Names from requests never make or forge log lines.
    const json log = p.Request({{"cmd", "log"}, {"since", 0}});
    for (const auto& line : log["lines"]) {
        const std::string text = line["text"].get<std::string>();
        // The length 3 is needed to keep the NUL in the set; built from the literal alone, the
        // string would end before it and only newline and escape would be searched for.
        EXPECT_EQ(text.find_first_of(std::string("\n\x1b\0", 3)), std::string::npos) << text.substr(0, 200);
        // The scene name with 100,000 padding characters would break this limit if it were logged
        // whole.
        EXPECT_LE(text.size(), 4100u);
    }
    EXPECT_EQ(p.Request({{"cmd", "step"}, {"frames", 1}})["ok"], true);  // still alive
    EXPECT_EQ(p.Finish(), 0);  // end of input ends the driver cleanly
}

// Compares a three-number JSON array within 0.001 per axis. A failed ASSERT leaves only this
// helper, which keeps the indexing below from running on a wrong shape, but the calling test
// carries on.
void ExpectVec(const json& v, double x, double y, double z) {
    ASSERT_TRUE(v.is_array() && v.size() == 3) << v;
    EXPECT_NEAR(v[0].get<double>(), x, 1e-3) << v;
    EXPECT_NEAR(v[1].get<double>(), y, 1e-3) << v;
    EXPECT_NEAR(v[2].get<double>(), z, 1e-3) << v;
}

// Any object can be placed and turned, in the world or relative to its parent.
TEST(DriverE2E, TransformMovesAndTurnsAnyObject) {
    DriverProcess p;
    ASSERT_TRUE(p.started());
    ASSERT_EQ(p.Request({{"cmd", "load"}, {"scene", "DriverTest"}})["ok"], true);
    // No "space" is given, so position and rotation are taken in the world.
    json r = p.Request({{"cmd", "transform"}, {"path", "Root"}, {"position", {10, 0, 0}}, {"rotation", {0, 90, 0}}});
    ASSERT_EQ(r["ok"], true) << r;
    ExpectVec(r["position"], 10, 0, 0);
    ExpectVec(r["rotation"], 0, 90, 0);

    // Local: one metre along the parent's x, which points along the world's -z after the turn.
    r = p.Request({{"cmd", "transform"}, {"path", "Root/Walker"}, {"space", "local"}, {"position", {1, 0, 0}}});
    // The reply uses the space of the request, here local, while find answers in world
    // coordinates. Root stands at (10, 0, 0) with its x axis along -z, so one unit along it ends
    // at (10, 0, -1).
    ExpectVec(r["position"], 1, 0, 0);
    ExpectVec(p.Request({{"cmd", "find"}, {"path", "Root/Walker"}})["position"], 10, 0, -1);

    // World: the child lands where it is told, whatever its parent does.
    r = p.Request({{"cmd", "transform"}, {"path", "Root/Walker"}, {"position", {3, 0, 4}}, {"rotation", {0, 45, 0}}});
    ExpectVec(r["position"], 3, 0, 4);
    // Root is still turned by 90 degrees, so a world heading of 45 means the child's own turn must
    // come out as -45. Had 45 been applied as a local turn, find would report 135.
    ExpectVec(r["rotation"], 0, 45, 0);
    ExpectVec(p.Request({{"cmd", "find"}, {"path", "Root/Walker"}})["rotation"], 0, 45, 0);
    // It stays there through frames (its NavAgent has nowhere to go).
    p.Request({{"cmd", "step"}, {"frames", 5}});
    ExpectVec(p.Request({{"cmd", "find"}, {"path", "Root/Walker"}})["position"], 3, 0, 4);
    // Neither given: the reply tells where it is; an inactive object moves too.
    ExpectVec(p.Request({{"cmd", "transform"}, {"path", "Root/Walker"}})["position"], 3, 0, 4);
    EXPECT_EQ(p.Request({{"cmd", "transform"}, {"path", "Hidden"}, {"position", {0, 5, 0}}})["ok"], true);

    // 1e300 fits a double but is far beyond the range of a float, and it must be refused like a
    // non-number. The last two entries pair a usable position with a bad rotation or space, so the
    // position check after the loop shows that a refused request is not applied in part.
    const BadRequest bad[] = {
        {R"({"cmd":"transform","path":"Nope","position":[0,0,0]})", "no object at path 'Nope'"},
        {R"({"cmd":"transform","path":"Root/Walker","position":[0,0]})", "\"position\" must be [x, y, z]"},
        {R"({"cmd":"transform","path":"Root/Walker","position":[0,"a",0]})", "three finite numbers"},
        {R"({"cmd":"transform","path":"Root/Walker","position":[0,1e300,0]})", "three finite numbers"},
        {R"({"cmd":"transform","path":"Root/Walker","position":[9,9,9],"rotation":{"y":1}})", "\"rotation\" must be [x, y, z]"},
        {R"({"cmd":"transform","path":"Root/Walker","space":"screen","position":[9,9,9]})", "\"space\" must be"},
    };
    for (const BadRequest& c : bad) {
        r = p.RequestRaw(c.line);
        EXPECT_EQ(r["ok"], false) << c.line;
        EXPECT_NE(r["error"].get<std::string>().find(c.error), std::string::npos) << c.line << " -> " << r;
    }
    ExpectVec(p.Request({{"cmd", "find"}, {"path", "Root/Walker"}})["position"], 3, 0, 4);  // nothing moved
    EXPECT_EQ(p.Finish(), 0);
}

// A stop request while the driver waits for a request ends it at once: nothing would read a
// flag there, and no request is lost (none was being handled).
TEST(DriverE2E, SigtermWhileWaitingForARequestEndsTheProgram) {
    DriverProcess p;
    ASSERT_TRUE(p.started());
    ASSERT_EQ(p.Request({{"cmd", "load"}, {"scene", "DriverTest"}})["ok"], true);
    // The load reply has been read by now, so the signal does not arrive in the middle of that
    // request.
    p.Signal(SIGTERM);
    // Wait is used rather than Finish, because closing the input would end the driver by itself.
    // The expected 128 + 15 = 143 is an ordinary exit status; a process killed outright by the
    // signal would give -1 here.
    EXPECT_EQ(p.Wait(20), 128 + SIGTERM);
}

}  // namespace
}  // namespace st::e2e
