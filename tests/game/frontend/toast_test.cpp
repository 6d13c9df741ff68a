/*
 * Runs toasts on a deterministic engine, ticks it by hand and reads the widgets' positions, sizes
 * and texts back from the scene. The object passed to `ToastUtil::Toast` as the caller drives the
 * motion, so the fixture keeps one in the scene and a test can freeze a toast by switching that
 * caller off. The first slide step happens inside the `Toast` call itself, which leaves 60 ticks
 * of life: 29 to finish the slide, 30 at rest and one that destroys the toast. The waits of 35, 40
 * and 100 ticks further down depend on that lifetime.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/toast_util.h"

namespace st::game {
namespace {

// An empty behaviour, there because a toast needs a component in the scene to run on.
class Caller : public Behaviour {
    ST_COMPONENT(Caller)
};

class ToastTest : public ::testing::Test {
protected:
    ToastTest() {
        EngineConfig c;
        c.deterministic = true;
        engine = std::make_unique<Engine>(c);
        caller = &engine->scene().CreateObject("Caller").AddComponent<Caller>();
    }
    // Skips objects already marked destroyed, since they can still be in the scene's list. The
    // name must match the one the toast gives its canvas, spelling included. Results follow the
    // order of the scene's list, so the tests take [0] as the older toast and back() as the
    // newest.
    std::vector<GameObject*> Toasts() const {
        std::vector<GameObject*> out;
        for (const auto& o : engine->scene().objects())
            if (!o->IsDestroyed() && o->name() == "ToastCanbas") out.push_back(o.get());
        return out;
    }
    static UiRect& Background(GameObject& toast) { return *toast.FindChild("Image")->GetComponent<UiRect>(); }
    static Text& Label(GameObject& toast) { return *toast.FindChild("Image/Text")->GetComponent<Text>(); }

    std::unique_ptr<Engine> engine;
    Caller* caller = nullptr;
};

TEST_F(ToastTest, BuildsAnOverlayCanvasWithImageAndText) {
    ToastUtil::Toast(*caller, "Hello");
    ASSERT_EQ(Toasts().size(), 1u);
    GameObject& toast = *Toasts()[0];
    EXPECT_EQ(toast.parent(), nullptr);
    const Canvas* canvas = toast.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, CanvasRenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder, 100);
    const Image* image = toast.FindChild("Image")->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, (Color{1.0f, 0.5f, 0.5f, 0.9f}));
    EXPECT_EQ(Background(toast).anchorMin, Vec2(0.5f, 0.5f));
    const Text& text = Label(toast);
    EXPECT_EQ(text.text, "Hello");
    EXPECT_EQ(text.fontSize, 60);
    EXPECT_EQ(text.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text.color, (Color{0.1f, 0.1f, 0.1f, 0.9f}));
    EXPECT_TRUE(text.enabled());
    EXPECT_EQ(toast.FindChild("Image/Text")->GetComponent<UiRect>()->anchoredPosition, Vec2(0, 0));
}

TEST_F(ToastTest, RisesTwoHundredUnitsInThirtyEqualStepsRestsThirtyFramesAndIsDestroyed) {
    ToastUtil::Toast(*caller, "Hi");
    GameObject& toast = *Toasts()[0];
    // The reference turns false once the object is destroyed, which lets the last checks ask about
    // the toast without touching `toast` or `rect`, both dangling by then.
    const Ref<GameObject> alive(&toast);
    UiRect& rect = Background(toast);
    const float step = 200.0f / 30.0f;
    EXPECT_NEAR(rect.anchoredPosition.y, -500 + step, 1e-3f);  // first step in the calling frame
    // Starts at 2 because step 1 was taken in the calling frame. Each step is 200 / 30, about 6.67
    // units, so y goes from -493.33 after the first to -300 after the thirtieth.
    for (int i = 2; i <= 30; ++i) {
        engine->Tick();
        EXPECT_NEAR(rect.anchoredPosition.y, -500 + step * float(i), 1e-3f) << i;
        EXPECT_EQ(rect.anchoredPosition.x, 0);
    }
    EXPECT_EQ(rect.anchoredPosition, Vec2(0, -300));
    for (int i = 1; i <= 30; ++i) {
        engine->Tick();
        ASSERT_TRUE(alive) << "destroyed early, in rest frame " << i;
        EXPECT_EQ(rect.anchoredPosition, Vec2(0, -300));
    }
    engine->Tick();
    EXPECT_FALSE(alive);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(ToastTest, TwoToastsInOneFrameOverlapAndVanishTogether) {
    ToastUtil::Toast(*caller, "one");
    ToastUtil::Toast(*caller, "two");
    ASSERT_EQ(Toasts().size(), 2u);
    UiRect& a = Background(*Toasts()[0]);
    UiRect& b = Background(*Toasts()[1]);
    int frames = 0;
    // The limit of 200 frames ends the loop if the toasts never go. `a` and `b` are read only
    // while both toasts exist; if one vanished before the other, the loop would stop with one left
    // and the empty check below would fail.
    while (Toasts().size() == 2 && frames < 200) {
        EXPECT_EQ(a.anchoredPosition, b.anchoredPosition);
        engine->Tick();
        ++frames;
    }
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(frames, 60);
}

TEST_F(ToastTest, StaysWhereItIsWhenTheCallerIsSwitchedOff) {
    ToastUtil::Toast(*caller, "stop");
    caller->gameObject().SetActive(false);
    // 100 ticks is longer than a whole toast life, so a toast that still moved or expired without
    // its caller would be caught. Only the step from the calling frame shows in its position.
    for (int i = 0; i < 100; ++i) engine->Tick();
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_NEAR(Background(*Toasts()[0]).anchoredPosition.y, -500 + 200.0f / 30.0f, 1e-3f);
}

TEST_F(ToastTest, ShowsTheTextFormOfANumber) {
    ToastUtil::Toast(*caller, 1000);
    ToastUtil::Toast(*caller, 2.5);
    EXPECT_EQ(Label(*Toasts()[0]).text, "1000");
    EXPECT_EQ(Label(*Toasts()[1]).text, "2.5");
}

TEST_F(ToastTest, BackgroundIsTheTextsPreferredSizePlusOneHundred) {
    ToastUtil::Toast(*caller, "Hello");
    GameObject& toast = *Toasts()[0];
    const UiRect& text_rect = *toast.FindChild("Image/Text")->GetComponent<UiRect>();
    const Vec2 preferred(Label(toast).preferredWidth(), Label(toast).preferredHeight());
    EXPECT_GT(preferred.x, 0);
    EXPECT_GT(preferred.y, 0);
    EXPECT_EQ(text_rect.sizeDelta, preferred);
    // The extra 100 is the total per axis: a text of 300 by 70 gives a background of 400 by 170.
    EXPECT_EQ(Background(toast).sizeDelta, text_rect.sizeDelta + Vec2(100, 100));
}

// At rest the whole toast, background and text, lies inside the window, in the lower half, at
// every window size the game runs in; a text too long for a narrow window wraps to stay inside.
TEST_F(ToastTest, RestsWholeInTheLowerMiddleOfEveryWindow) {
    const std::string long_text =
        "Every student goes to the PC room now, and the teachers follow them there / 特定の生徒がPCルームに行きます";
    const struct {
        Vec2 screen;
        std::string text;
    } cases[] = {
        {{1280, 590}, "特定の生徒がPCルームに行きます"}, {{2400, 1080}, "特定の生徒がPCルームに行きます"},
        {{800, 600}, "I got 1000 yen."},               {{1920, 1080}, "I got 1000 yen."},
        {{800, 600}, long_text},                       {{1280, 590}, long_text},
    };
    UiSystem& ui = engine->System<UiSystem>();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)) + " " + c.text);
        // The window size is set before the toast is made, so that the toast is built for this
        // window. All cases share one engine and one UI system.
        ASSERT_TRUE(ui.SetScreenSize(c.screen));
        ToastUtil::Toast(*caller, c.text);
        GameObject& toast = *Toasts().back();
        // The slide ends after 29 ticks and the toast dies on the 60th, so 35 ticks land inside
        // the rest.
        for (int i = 0; i < 35; ++i) engine->Tick();  // slid up, resting
        ui.Layout();
        const UiRect& text_rect = *toast.FindChild("Image/Text")->GetComponent<UiRect>();
        // A screen rectangle holds left, top, width and height in x, y, z, w, with y growing
        // downwards. In an 800x600 window the top must be at 300 or more and top plus height at
        // 600 or less.
        for (const Vec4& r : {Background(toast).screenRect, text_rect.screenRect}) {
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, c.screen.y / 2) << "in the lower half";
            EXPECT_LE(r.x + r.z, c.screen.x);
            EXPECT_LE(r.y + r.w, c.screen.y);
            EXPECT_GT(r.z, 0);
        }
        EXPECT_NEAR(Background(toast).ScreenCenter().x, c.screen.x / 2, 1.0f) << "centred";
        // Readable: the glyphs are at least 20 pixels tall.
        EXPECT_GE(float(Label(toast).fontSize) * Background(toast).pixelsPerUnit, 20.0f);
        // The text fits its rectangle, wrapped or not.
        EXPECT_LE(Label(toast).preferredHeight(), text_rect.sizeDelta.y + 0.5f);
        // Together with the 35 ticks above this makes 75, more than a toast's life, so the next
        // case starts with no toast left over.
        for (int i = 0; i < 40; ++i) engine->Tick();
    }
}

}  // namespace
}  // namespace st::game
