/*
 * Turns SDL events into the engine's window events and checks the result field by field, along
 * with the key names that key events carry. Most tests fill in an SDL_Event by hand, pass it
 * through Translate and look at the returned list, where an empty list means that the event was
 * dropped. All translations share one high-density EventSpace, so a position left in window units
 * comes out at half the expected value. Because SDL_Event is a union, an event is zeroed before it
 * is reused for another kind.
 */
#include "engine/render/sdl_event_translate.h"

#include <gtest/gtest.h>

#include "engine/render/key_names.h"

namespace st::render {
namespace {

TEST(RenderKeyNames, NamesKeysByTheirPlaceWithoutSpaces) {
    const struct {
        SDL_Scancode scancode;
        const char* name;
    } cases[] = {
        {SDL_SCANCODE_W, "W"},          {SDL_SCANCODE_SPACE, "Space"},   {SDL_SCANCODE_LSHIFT, "LeftShift"},
        {SDL_SCANCODE_LEFT, "Left"},    {SDL_SCANCODE_F3, "F3"},         {SDL_SCANCODE_F11, "F11"},
        {SDL_SCANCODE_ESCAPE, "Escape"}, {SDL_SCANCODE_RETURN, "Return"}, {SDL_SCANCODE_1, "1"},
        {SDL_SCANCODE_RCTRL, "RightCtrl"}, {SDL_SCANCODE_KP_ENTER, "KeypadEnter"},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyNameFromScancode(c.scancode), c.name);
}

TEST(RenderKeyNames, UnknownAndOutOfRangeScancodesHaveNoName) {
    // Unknown, negative and past-the-end codes must all be caught before any table lookup:
    // SDL_NUM_SCANCODES is one past the last valid index. The empty name is what makes the
    // translation drop such a key.
    EXPECT_EQ(KeyNameFromScancode(SDL_SCANCODE_UNKNOWN), "");
    EXPECT_EQ(KeyNameFromScancode(-5), "");
    EXPECT_EQ(KeyNameFromScancode(SDL_NUM_SCANCODES), "");
    EXPECT_EQ(KeyNameFromScancode(100000), "");
}

// A window of 640x360 units whose drawable is twice as large (a high-density screen).
EventSpace HighDpiSpace() {
    EventSpace space;
    space.pixels_per_unit = {2.0f, 2.0f};
    space.drawable = {1280, 720};
    return space;
}

// The translator appends to the list it is given, so each call starts with an empty one and the
// result belongs to this event alone.
std::vector<WindowEvent> Translate(const SDL_Event& event) {
    std::vector<WindowEvent> out;
    TranslateSdlEvent(event, HighDpiSpace(), out);
    return out;
}

TEST(RenderEventTranslate, KeysCarryNameAndRepeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    e.key.repeat = 1;
    const auto out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, WindowEventType::KeyDown);
    EXPECT_EQ(out[0].key, "LeftShift");
    EXPECT_TRUE(out[0].repeat);

    // The scancode is cleared as well as the type changed, so it is the missing name that drops
    // the event.
    e.type = SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_UNKNOWN;
    EXPECT_TRUE(Translate(e).empty()) << "a key without a name cannot be bound";
}

TEST(RenderEventTranslate, MousePositionsAreDrawablePixels) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 100;
    e.button.y = 50;
    auto out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, WindowEventType::MouseButtonDown);
    EXPECT_EQ(out[0].button, MouseButton::Right);
    // Window units times two: (100, 50) becomes (200, 100).
    EXPECT_EQ(out[0].position, glm::vec2(200, 100));

    // Without this reset the button's fields would be read as motion data, since they share the
    // same memory.
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 20;
    e.motion.xrel = -3;
    e.motion.yrel = 4;
    out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].position, glm::vec2(20, 40));
    // Movement is scaled like positions, with its sign kept: (-3, 4) becomes (-6, 8).
    EXPECT_EQ(out[0].delta, glm::vec2(-6, 8));
}

TEST(RenderEventTranslate, WheelFollowsTheUsersDirection) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // Only the precise field is set and the whole-step y stays 0, so the expected value can come
    // only from here. A flipped direction means that SDL reports the opposite sign, hence 1.5
    // turns into -1.5. The scroll amount is not scaled by pixel density, but the pointer position
    // is.
    e.wheel.preciseY = 1.5f;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    e.wheel.mouseX = 5;
    e.wheel.mouseY = 6;
    const auto out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].delta, glm::vec2(0.0f, -1.5f));
    EXPECT_EQ(out[0].position, glm::vec2(10, 12));
}

TEST(RenderEventTranslate, MouseEventsSynthesisedFromTouchesAreDropped) {
    // SDL can report a touch both as a finger event and as a mouse event marked SDL_TOUCH_MOUSEID.
    // Letting both through would make one tap act twice.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEMOTION, SDL_MOUSEWHEEL}) {
        SDL_Event e{};
        e.type = type;
        // The id is written through each of the three views of the union, so it is in place
        // whichever one the current type reads.
        e.button.which = SDL_TOUCH_MOUSEID;
        e.motion.which = SDL_TOUCH_MOUSEID;
        e.wheel.which = SDL_TOUCH_MOUSEID;
        EXPECT_TRUE(Translate(e).empty()) << "event type " << type;
    }
}

TEST(RenderEventTranslate, FingersKeepTheirIdsAndLandInDrawablePixels) {
    const struct {
        Uint32 sdl_type;
        WindowEventType type;
    } cases[] = {{SDL_FINGERDOWN, WindowEventType::FingerDown},
                 {SDL_FINGERMOTION, WindowEventType::FingerMotion},
                 {SDL_FINGERUP, WindowEventType::FingerUp}};
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = c.sdl_type;
        e.tfinger.fingerId = 7;
        // SDL gives finger coordinates as fractions of the window, so they are multiplied by the
        // drawable size and not by the pixel ratio: 0.5 * 1280 = 640, 0.25 * 720 = 180, and the
        // movement 0.1 * 1280 = 128.
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.25f;
        e.tfinger.dx = 0.1f;
        e.tfinger.pressure = 0.8f;
        const auto out = Translate(e);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, c.type);
        EXPECT_EQ(out[0].finger, 7);
        EXPECT_EQ(out[0].position, glm::vec2(640, 180));
        EXPECT_FLOAT_EQ(out[0].delta.x, 128.0f);
        EXPECT_FLOAT_EQ(out[0].pressure, 0.8f);
    }
}

TEST(RenderEventTranslate, TextQuitAndResize) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL keeps the text in a fixed array inside the event, so the copy is bounded and terminated.
    // The three bytes are one UTF-8 character and must come out unsplit.
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", "\xE3\x81\x82");  // Japanese "a"
    auto out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "\xE3\x81\x82");

    e = {};
    e.type = SDL_QUIT;
    out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, WindowEventType::Quit);

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, WindowEventType::Resized);
    // The event's own size fields are left at zero, so this size can come only from the drawable
    // in the EventSpace, which is in pixels.
    EXPECT_EQ(out[0].size, glm::ivec2(1280, 720));
}

}  // namespace
}  // namespace st::render
