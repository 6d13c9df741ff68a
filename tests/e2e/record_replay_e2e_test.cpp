// A short play of the game scene recorded through the driver (walking by axis, key and touch,
// the menu, a command, the language switch) and played back with --replay: the replay ends
// in the same state, to the bit: positions, modes and every label.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/driver_process.h"
#include "tests/e2e/program_run.h"
#include "tests/engine/platform/temp_dir.h"

namespace st::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The failure is recorded with EXPECT, so the test goes on after a refused request and the caller
// still gets the reply; request and reply are printed together to show which step went wrong.
json Ok(DriverProcess& p, const json& request) {
    json reply = p.Request(request);
    EXPECT_EQ(reply["ok"], true) << request.dump() << " -> " << reply.dump();
    return reply;
}

// Positions and modes of the player and every person, and the text of every label.
json State(DriverProcess& p) {
    // The result is nested as component, then object path, then field, for example
    // state["Person"][path]["personMode"]. A component without objects gets no key at all, which
    // the test has to rule out before it compares two states.
    json state;
    // A step of zero frames is sent only for the frame number in its reply.
    state["frame"] = Ok(p, {{"cmd", "step"}, {"frames", 0}})["frame"];
    for (const char* component : {"Person", "PlayerMoveController", "Text", "CameraController"}) {
        const json objects = Ok(p, {{"cmd", "objects"}, {"component", component}});
        for (const auto& path : objects["paths"]) {
            const json found = Ok(p, {{"cmd", "find"}, {"path", path}});
            // Indexing creates the entry under the component and the path. The lambda below writes
            // its fields through this reference.
            json& entry = state[component][path.get<std::string>()];
            entry["position"] = found["position"];
            entry["active"] = found["active"];
            auto field = [&](const char* name) {
                // The value is stored as the JSON that came back, without rounding, so the later
                // comparison has no tolerance.
                entry[name] = Ok(p, {{"cmd", "get"}, {"path", path}, {"component", component}, {"field", name}})["value"];
            };
            // Wrapping the name in std::string compares the characters; == on two const char*
            // would compare the pointers.
            if (std::string(component) == "Person") {
                field("personMode");
                field("personState");
            } else if (std::string(component) == "PlayerMoveController") {
                field("playerState");
                field("iLanguage");
            } else if (std::string(component) == "CameraController") {
                field("targetDistance");
            } else {
                field("text");
            }
        }
    }
    return state;
}

TEST(RecordReplayE2E, TheReplayOfAPlayEndsInTheSameState) {
    // Declared first and so destroyed last, after both driver processes that use files in it.
    test::TempDir dir;
    const std::string recording = (dir / "play.jsonl").string();
    // Lives outside the block because the recording process is gone by the time the replay is
    // compared with it.
    json recorded;
    {
        // The two runs get separate data directories, data1 and data2, so nothing the first run
        // stores there can influence the replay.
        DriverProcess p({"--record", recording, "--data-dir", (dir / "data1").string()});
        ASSERT_TRUE(p.started());
        ASSERT_EQ(Ok(p, {{"cmd", "load"}, {"scene", "GameScene"}})["ok"], true);
        auto step = [&](int frames) { Ok(p, {{"cmd", "step"}, {"frames", frames}}); };
        step(10);
        // Each held input is set, frames are stepped, and only then is it released, so those
        // frames run with the input in force.
        Ok(p, {{"cmd", "axis"}, {"name", "Vertical"}, {"value", 1.0}});
        step(40);
        Ok(p, {{"cmd", "axis"}, {"name", "Vertical"}, {"clear", true}});
        Ok(p, {{"cmd", "key"}, {"key", "D"}, {"phase", "down"}});
        step(20);
        Ok(p, {{"cmd", "key"}, {"key", "D"}, {"phase", "up"}});
        Ok(p, {{"cmd", "gamepad"}, {"stick", "LeftX"}, {"value", -0.8}});
        step(20);
        Ok(p, {{"cmd", "gamepad"}, {"stick", "LeftX"}, {"value", 0.0}});
        Ok(p, {{"cmd", "touch"}, {"id", 0}, {"phase", "down"}, {"x", 160}, {"y", 450}});
        // One frame between the touch and its move gives the press a frame of its own; the drag
        // then goes from y 450 to y 400 and is held for 30 frames.
        step(1);
        Ok(p, {{"cmd", "touch"}, {"id", 0}, {"phase", "move"}, {"x", 160}, {"y", 400}});
        step(30);
        Ok(p, {{"cmd", "touch"}, {"id", 0}, {"phase", "up"}, {"x", 160}, {"y", 400}});
        Ok(p, {{"cmd", "wheel"}, {"y", 1}});
        step(5);
        Ok(p, {{"cmd", "press"}, {"path", "Canvases/CanvasUI/ButtonMenu"}});
        step(2);
        Ok(p, {{"cmd", "press"}, {"path", "Canvases/CanvasMenu/Window/Settings/ButtonLanguage"}});
        step(2);
        Ok(p, {{"cmd", "press"}, {"path", "Canvases/CanvasMenu/Window/ButtonClose"}});
        Ok(p, {{"cmd", "press"}, {"path", "Canvases/CanvasUI/ButtonCommand"}});
        step(2);
        Ok(p, {{"cmd", "press"}, {"path", "Canvases/CanvasCommandMenu/Window/Command1"}});
        Ok(p, {{"cmd", "advance"}, {"seconds", 4}});
        // The state has to be read before the quit request, while the driver still answers. These
        // queries go through the recorded process too, and the search for "find" at the end checks
        // that they stay out of the file.
        recorded = State(p);
        EXPECT_EQ(Ok(p, {{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(p.Finish(), 0);
    }
    // The language switch took, and the play moved the player: the state is worth comparing.
    const json& player = recorded["PlayerMoveController"].begin().value();
    EXPECT_EQ(player["iLanguage"], 1) << player;
    // Two empty states would compare equal, so these counts keep the comparisons below from
    // passing on nothing.
    EXPECT_GT(recorded["Person"].size(), 10u);
    EXPECT_GT(recorded["Text"].size(), 10u);

    // No input is sent to this process; whatever moved the player or changed a label must have
    // come from the recording.
    DriverProcess replay({"--replay", recording, "--drive", "--data-dir", (dir / "data2").string()});
    ASSERT_TRUE(replay.started());
    const json replayed = State(replay);
    EXPECT_EQ(replayed["frame"], recorded["frame"]);
    EXPECT_EQ(replayed["PlayerMoveController"], recorded["PlayerMoveController"]);
    EXPECT_EQ(replayed["Person"], recorded["Person"]);
    EXPECT_EQ(replayed["Text"], recorded["Text"]);
    // Exactly one camera is required first, since a missing one would be null on both sides and
    // match.
    ASSERT_EQ(recorded["CameraController"].size(), 1u);
    EXPECT_EQ(replayed["CameraController"], recorded["CameraController"]) << "the wheel's zoom";
    // Unlike the recorded run, this one gets no quit request before Finish, and must still exit
    // with 0.
    EXPECT_EQ(replay.Finish(), 0);

    // What the file holds: device-level input and the requests that change the game.
    std::ifstream in(recording);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // The patterns depend on compact JSON with its keys in alphabetical order, as nlohmann::json
    // writes it by default: id, phase, type. A change in how the recording is written would break
    // them even if the content stayed the same.
    EXPECT_NE(text.find(R"("input":{"id":0,"phase":"move","type":"touch")"), std::string::npos);
    EXPECT_NE(text.find(R"("axis":"PadLeftX","type":"pad")"), std::string::npos) << "the controller's stick";
    EXPECT_NE(text.find(R"("type":"wheel")"), std::string::npos) << "the mouse wheel";
    EXPECT_NE(text.find(R"("request":{"cmd":"press","path":"Canvases/CanvasUI/ButtonMenu"})"), std::string::npos);
    EXPECT_EQ(text.find(R"("cmd":"find")"), std::string::npos);  // looking changes nothing
    EXPECT_NE(text.find(R"("end":true)"), std::string::npos);
}

TEST(RecordReplayE2E, ABrokenRecordingIsAClearError) {
    test::TempDir dir;
    struct Case {
        const char* contents;
        const char* says;
    };
    const Case cases[] = {
        {"", "empty"},
        {"{\"scene\":\"GameScene\"}\n", ":1: not a recording"},
        {"{\"recording\":1,\"scene\":\"GameScene\",\"fixed_dt\":1e-30}\n", ":1: \"fixed_dt\" must be"},
        {"{\"recording\":1,\"scene\":\"\",\"fixed_dt\":0.1}\n{\"frame\":5,\"input\":{\"type\":\"key\",\"key\":\"Nope\",\"down\":true}}\n",
         ":2: a key input needs"},
        {"{\"recording\":1,\"scene\":\"\",\"fixed_dt\":0.1}\n{\"frame\":5,\"dt\":0.1}\n{\"frame\":4,\"dt\":0.1}\n", ":3: frames must not go back"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path file = dir / ("bad" + std::to_string(n++) + ".jsonl");
        // The temporary stream is closed at the end of this statement, so the contents are on disk
        // before the program starts. Empty contents still create a file, which makes that case an
        // empty recording and not a missing one.
        std::ofstream(file) << c.contents;
        // The program gets empty input and at most 60 seconds, so a recording that is wrongly
        // accepted cannot hang the test.
        const ProgramRun run = RunCommand(dir / "run", {ProgramPath(), "--replay", file.string(), "--drive"}, "", 60);
        EXPECT_EQ(run.exit_code, 1) << c.contents;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.contents << " -> " << run.err;
    }
}

}  // namespace
}  // namespace st::e2e
