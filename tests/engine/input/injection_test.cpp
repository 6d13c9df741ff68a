// Injected input (by names, as tests and the automation driver send it) and device input
// (key codes and relative motion, as the window layer sends it) give the same state.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace st {
namespace {

// Holds one frame's readings of an Input. The defaulted comparison is exact, floats included, so
// the two paths may not differ even by rounding, and the order of the lists counts, that of the
// touches too.
struct Snapshot {
    std::vector<int> keys;  // held/down/up bits per key
    glm::vec2 mouse_position{0.0f}, mouse_motion{0.0f};
    std::vector<std::tuple<int, int, float, float, float, float>> touches;
    std::vector<float> axes;
    std::vector<int> buttons;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Input& input) {
    Snapshot s;
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        const Key key = Key(k);
        // A key pressed in this frame gives 1 | 2 = 3, one held from before gives 1, and a
        // released one gives 4.
        s.keys.push_back(int(input.GetKey(key)) | int(input.GetKeyDown(key)) << 1 | int(input.GetKeyUp(key)) << 2);
    }
    s.mouse_position = input.mouse_position();
    s.mouse_motion = input.mouse_motion();
    for (const Touch& t : input.touches()) {
        s.touches.emplace_back(t.id, int(t.phase), t.position.x, t.position.y, t.delta.x, t.delta.y);
    }
    // Every name is read both as an axis and as a button. The lists follow the input's own key
    // map, so two snapshots compare sensibly only if both inputs use the same map.
    for (const AxisBinding& axis : input.key_map().axes) {
        s.axes.push_back(input.GetAxis(axis.name));
        s.axes.push_back(input.GetAxisRaw(axis.name));
        s.buttons.push_back(int(input.GetButton(axis.name)) | int(input.GetButtonDown(axis.name)) << 1 |
                            int(input.GetButtonUp(axis.name)) << 2);
    }
    return s;
}

TEST(Injection, InjectedInputEqualsDeviceInput) {
    Input device;
    Input injected;
    glm::vec2 pointer{200.0f, 200.0f};
    auto move_device = [&](glm::vec2 to, PointerPhase phase = PointerPhase::Move, int button = 0) {
        // The device path has to supply the motion, while InjectPointer is given positions only.
        // The difference must be taken before pointer is updated, or it would be 0.
        device.Submit(PointerEvent{phase, to, button, to - pointer});
        pointer = to;
    };
    // Both start from the same point without motion. Otherwise the first move would be (30, -10)
    // for the device but a mere starting position for the injected input.
    device.Submit(PointerEvent{PointerPhase::Move, pointer, 0, glm::vec2(0.0f)});
    injected.InjectPointer(PointerPhase::Move, pointer);

    // Each step feeds both and then runs one frame.
    const std::vector<std::function<void()>> steps = {
        [&] {
            device.Submit(KeyEvent{Key::W, true});
            device.Submit(KeyEvent{Key::LeftShift, true});
            injected.InjectKey("W", true);
            injected.InjectKey("LeftShift", true);
        },
        [&] {
            move_device({230.0f, 190.0f});
            injected.InjectPointer(PointerPhase::Move, {230.0f, 190.0f});
            device.Submit(TouchEvent{0, PointerPhase::Down, {50.0f, 600.0f}});
            injected.InjectTouch(0, PointerPhase::Down, {50.0f, 600.0f});
        },
        [&] {
            // The button goes down and up before the same frame, so its release has to be held
            // back to the next frame on both sides.
            move_device({240.0f, 190.0f}, PointerPhase::Down, 1);
            move_device({260.0f, 170.0f});
            move_device({260.0f, 170.0f}, PointerPhase::Up, 1);
            injected.InjectPointer(PointerPhase::Down, {240.0f, 190.0f}, 1);
            injected.InjectPointer(PointerPhase::Move, {260.0f, 170.0f});
            injected.InjectPointer(PointerPhase::Up, {260.0f, 170.0f}, 1);
            device.Submit(TouchEvent{0, PointerPhase::Move, {70.0f, 580.0f}});
            device.Submit(TouchEvent{1, PointerPhase::Down, {900.0f, 400.0f}});
            injected.InjectTouch(0, PointerPhase::Move, {70.0f, 580.0f});
            injected.InjectTouch(1, PointerPhase::Down, {900.0f, 400.0f});
        },
        [&] {
            device.Submit(KeyEvent{Key::W, false});
            device.Submit(KeyEvent{Key::Space, true});
            device.Submit(KeyEvent{Key::Space, false});
            injected.InjectKey("W", false);
            injected.InjectKey("Space", true);
            injected.InjectKey("Space", false);
            device.Submit(TouchEvent{0, PointerPhase::Up, {70.0f, 580.0f}});
            injected.InjectTouch(0, PointerPhase::Up, {70.0f, 580.0f});
        },
        [] {},
        [] {},
    };
    // The last two steps send nothing, so that what is still easing is compared too. W builds
    // Vertical up by 3 * 0.05 = 0.15 a frame to 0.45, and from its release on the axis falls to
    // 0.30, 0.15 and 0.
    for (std::size_t frame = 0; frame < steps.size(); ++frame) {
        steps[frame]();
        device.BeginFrame(0.05f);
        injected.BeginFrame(0.05f);
        EXPECT_EQ(Take(device), Take(injected)) << "frame " << frame;
        device.EndFrame();
        injected.EndFrame();
    }
}

}  // namespace
}  // namespace st
