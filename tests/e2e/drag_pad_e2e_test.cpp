// The drag pad scheme through the built program's driver ("Drag Pad Demo"): a finger dragged
// on the pad walks the character toward the drag, relative to the camera, and a finger dragged
// elsewhere orbits the camera, which the pad steps after the character.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/e2e/driver_process.h"
#include "tests/engine/platform/temp_dir.h"

namespace st::e2e {
namespace {

using nlohmann::json;

double Turn(double a, double b) { return std::remainder(b - a, 360.0); }

class DragPadE2E : public ::testing::Test {
protected:
    DragPadE2E() : p({"--data-dir", data_.path().string()}) {}

    json Ok(const json& request) {
        json reply = p.Request(request);
        EXPECT_EQ(reply["ok"], true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    void Step(int frames) { Ok({{"cmd", "step"}, {"frames", frames}}); }
    void Touch(int id, const char* phase, double x, double y) {
        Ok({{"cmd", "touch"}, {"id", id}, {"phase", phase}, {"x", x}, {"y", y}});
    }
    json Find(const char* path) { return Ok({{"cmd", "find"}, {"path", path}}); }
    // A finger dragged from (x, y) by (dx, dy) pixels over `moves` frames, held there.
    void Drag(int id, double x, double y, double dx, double dy, int moves) {
        Touch(id, "down", x, y);
        Step(1);
        for (int i = 1; i <= moves; ++i) {
            Touch(id, "move", x + dx * i / moves, y + dy * i / moves);
            Step(1);
        }
    }

    st::test::TempDir data_;
    DriverProcess p;
};

TEST_F(DragPadE2E, ThePadWalksTowardTheDragAndTheRestOfTheScreenOrbits) {
    ASSERT_TRUE(p.started());
    ASSERT_EQ(Ok({{"cmd", "load"}, {"scene", "Drag Pad Demo"}})["ok"], true);
    Step(5);
    // The pad is the screen's bottom-left corner, the camera area all the rest.
    const double padX = 170, padY = 420;
    ASSERT_EQ(Ok({{"cmd", "hit"}, {"x", padX}, {"y", padY}})["path"], "Controls/Pad");
    ASSERT_EQ(Ok({{"cmd", "hit"}, {"x", 900}, {"y", 300}})["path"], "Controls/CameraArea");
    const json start = Find("Player")["position"];
    const double cameraYaw = Find("MainCamera")["rotation"][1].get<double>();

    // Up the pad: the character faces the camera's heading and walks at 4 units a second.
    Drag(1, padX, padY, 0, -60, 3);
    Step(60);
    const json walked = Find("Player")["position"];
    EXPECT_NEAR(Turn(cameraYaw, Find("Player")["rotation"][1].get<double>()), 0.0, 1.0);
    const double dx = walked[0].get<double>() - start[0].get<double>();
    const double dz = walked[2].get<double>() - start[2].get<double>();
    const double ahead = dx * std::sin(cameraYaw * 3.14159265 / 180) + dz * std::cos(cameraYaw * 3.14159265 / 180);
    EXPECT_NEAR(ahead, 4.0, 0.5) << "about a second at 4 units a second";
    Touch(1, "up", padX, padY - 60);
    Step(5);
    const json stopped = Find("Player")["position"];
    Step(10);
    EXPECT_NEAR(Find("Player")["position"][2].get<double>(), stopped[2].get<double>(), 1e-3) << "let go: it stands";

    // A finger across the camera area, 100 pixels to the right: 30 degrees of orbit, and
    // the camera glides there behind the character, which it keeps at its distance.
    Drag(2, 900, 300, 100, 0, 4);
    Touch(2, "up", 1000, 300);
    Step(60);
    EXPECT_NEAR(Turn(cameraYaw, Find("MainCamera")["rotation"][1].get<double>()), 30.0, 1.5);

    // Now up the pad walks along the new heading.
    Drag(1, padX, padY, 0, -60, 3);
    Step(2);
    EXPECT_NEAR(Turn(cameraYaw + 30.0, Find("Player")["rotation"][1].get<double>()), 0.0, 1.5);
    Touch(1, "up", padX, padY - 60);
    Step(1);
    const json pivot = Find("Player")["position"];
    const json eye = Find("MainCamera")["position"];
    const double seen = std::hypot(eye[0].get<double>() - pivot[0].get<double>(),
                                   eye[1].get<double>() - pivot[1].get<double>() - 1.3,
                                   eye[2].get<double>() - pivot[2].get<double>());
    EXPECT_NEAR(seen, 5.35, 0.3);
    EXPECT_EQ(Ok({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace st::e2e
